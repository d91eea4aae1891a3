// folderremoval.cpp: the uninstaller's depth-first deletion.

#include "setup/folderremoval.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "setup/installlog.h"
#include "setup/placeholders.h"

namespace setup {
namespace {

// Empties `folder`; true when everything in it is gone.
bool emptyFolder(const QString& folder, InstallLog& log) {
    const QDir dir(folder);
    if (!dir.exists() || !dir.isReadable()) {
        log.line(QStringLiteral("尋找檔案失敗 [%1]").arg(folder));
        return false;
    }
    bool all = true;
    const auto entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QString path = entry.filePath();
        if (entry.isDir() && !entry.isSymLink()) {
            const bool gone = emptyFolder(path, log) && QDir().rmdir(path);
            log.line((gone ? QStringLiteral("刪除資料夾 ") : QStringLiteral("刪除資料夾失敗 ")) +
                     path);
            all = all && gone;
        } else {
            const bool gone = QFile::remove(path);
            log.line((gone ? QStringLiteral("刪除檔案 ") : QStringLiteral("刪除檔案失敗 ")) + path);
            all = all && gone;
        }
    }
    return all;
}

} // namespace

bool removeFolderTree(const QString& folder, InstallLog& log) {
    const QString path = withoutTrailingSeparator(folder);
    const bool gone = emptyFolder(path, log) && QDir().rmdir(path);
    log.line((gone ? QStringLiteral("刪資料夾 ") : QStringLiteral("刪資料夾失敗 ")) + path);
    return gone;
}

bool isRemovableInstallation(const QString& folder) {
    const QString path = QDir::cleanPath(scriptPath(folder));
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    const QString home = QDir::cleanPath(QDir::homePath());
    return path != QDir::rootPath() && !isInsideFolder(home, path);
}

} // namespace setup
