// folderremoval.cpp: the uninstaller's depth-first deletion.

#include "setup/folderremoval.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "setup/installlog.h"
#include "setup/placeholders.h"

namespace setup {
namespace {

// True when `path` is a kept folder or leads to one (4).
bool holdsKept(const QString& path, const QStringList& kept) {
    // The test runs outward from each kept folder. With kept "/a/b/c", path "/a/b" leads to it, so
    // it holds a kept folder, while "/a/x" does not.
    return std::any_of(kept.begin(), kept.end(),
                       [&](const QString& k) { return isInsideFolder(k, path); });
}

// True when `path` is a kept folder or lies in one (4).
bool isKept(const QString& path, const QStringList& kept) {
    // The test runs the other way: with kept "/a/b/c", both "/a/b/c" and "/a/b/c/d" count as kept.
    return std::any_of(kept.begin(), kept.end(),
                       [&](const QString& k) { return isInsideFolder(path, k); });
}

// Empties `folder` but for what leads to a kept folder; true when everything else is gone.
bool emptyFolder(const QString& folder, const QStringList& kept, InstallLog& log) {
    const QDir dir(folder);
    // A folder that is missing or unreadable counts as a failure, which keeps the rmdir() after it
    // from running.
    if (!dir.exists() || !dir.isReadable()) {
        log.line(QStringLiteral("尋找檔案失敗 [%1]").arg(folder));
        return false;
    }
    bool all = true;
    // Hidden and system entries are listed too, so none can be left behind to make rmdir() fail.
    const auto entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QString path = entry.filePath();
        // Symbolic links fail the isDir && !isSymLink tests and fall to the last branch, where
        // QFile::remove deletes only the link. A real folder leading to a kept folder is emptied
        // but stays.
        if (entry.isDir() && !entry.isSymLink() && holdsKept(path, kept)) {
            if (isKept(path, kept))
                log.line(QStringLiteral("保留資料夾 ") + path);
            else
                all = emptyFolder(path, kept, log) && all;
        } else if (entry.isDir() && !entry.isSymLink()) {
            // Short-circuiting means rmdir() is tried only after the folder was fully emptied,
            // which keeps the walk depth first.
            const bool gone = emptyFolder(path, kept, log) && QDir().rmdir(path);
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

bool removeFolderTree(const QString& folder, InstallLog& log, const QStringList& kept) {
    // The trailing separator is dropped so the path compares with kept entries: "/opt/app/"
    // becomes "/opt/app".
    const QString path = withoutTrailingSeparator(folder);
    if (isKept(path, kept)) {
        log.line(QStringLiteral("保留資料夾 ") + path);
        return true;
    }
    // When a kept folder lies below, the top folder is emptied but left in place, and on success
    // it is logged as kept.
    if (holdsKept(path, kept)) {
        const bool emptied = emptyFolder(path, kept, log);
        log.line((emptied ? QStringLiteral("保留資料夾 ") : QStringLiteral("刪資料夾失敗 ")) +
                 path);
        return emptied;
    }
    const bool gone = emptyFolder(path, kept, log) && QDir().rmdir(path);
    log.line((gone ? QStringLiteral("刪資料夾 ") : QStringLiteral("刪資料夾失敗 ")) + path);
    return gone;
}

bool isRemovableInstallation(const QString& folder) {
    // A relative or empty path is refused, as is the root.
    const QString path = QDir::cleanPath(scriptPath(folder));
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    const QString home = QDir::cleanPath(QDir::homePath());
    // The home folder itself is refused too, as is any folder containing it. With home "/home/u",
    // both "/home" and "/home/u" are refused.
    return path != QDir::rootPath() && !isInsideFolder(home, path);
}

} // namespace setup
