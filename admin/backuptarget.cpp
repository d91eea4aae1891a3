// backuptarget.cpp: the targets a backup refuses (rules in backuptarget.h).
// Invariants:
//   (1) Paths are compared after following symbolic links (the nearest existing ancestor
//       for a target that does not exist yet), so no link can lead around a rule.
//   (2) File names are compared without regard to letter case: the files may come from,
//       or go to, a file system that ignores it.

#include "admin/backuptarget.h"

#include <QDir>
#include <QFileInfo>

#include "db/database.h"
#include "db/engineconfig.h"
#include "db/outputtarget.h"

namespace admin {
namespace {

const char* const kSideSuffixes[] = {"-journal", "-wal", "-shm"};

// The path as the file system resolves it: links followed, also below a missing tail.
QString resolved(const QString& path) {
    QFileInfo at(QFileInfo(path).absoluteFilePath());
    QString tail;
    while (!at.exists() && !at.isRoot()) {
        tail = tail.isEmpty() ? at.fileName() : at.fileName() + u'/' + tail;
        at = QFileInfo(at.absolutePath());
    }
    const QString base =
        at.canonicalFilePath().isEmpty() ? at.absoluteFilePath() : at.canonicalFilePath();
    return tail.isEmpty() ? base : QDir(base).filePath(tail);
}

bool isInside(const QString& path, const QString& directory) {
    if (directory.trimmed().isEmpty())
        return false;
    const QString dir = resolved(directory);
    return QFileInfo(path).absolutePath().compare(dir, Qt::CaseInsensitive) == 0 ||
           path.startsWith(dir + u'/', Qt::CaseInsensitive);
}

bool isDatabaseName(const QString& fileName) {
    for (const QString& database :
         {db::companyFileName(), db::systemFileName(), db::workFileName()}) {
        if (fileName.compare(database, Qt::CaseInsensitive) == 0)
            return true;
        if (fileName.startsWith(database, Qt::CaseInsensitive) &&
            isEngineSideFile(fileName.mid(database.size())))
            return true;
    }
    return false;
}

QString refusal(const QString& path, const QString& why) {
    return QStringLiteral("備份檔不可存放於「%1」：%2，請另選備份檔的目錄及檔名")
        .arg(QDir::toNativeSeparators(path), why);
}

} // namespace

bool isEngineSideFile(const QString& fileName) {
    for (const char* suffix : kSideSuffixes)
        if (fileName.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    return false;
}

std::optional<QString> refusedBackupTarget(const QString& archivePath,
                                           const QString& dataDirectory) {
    const QString target = resolved(archivePath);
    const QString name = QFileInfo(target).fileName();
    if (isDatabaseName(name))
        return refusal(archivePath, QStringLiteral("此為系統的資料庫檔案"));
    if (QFileInfo(target).isDir())
        return refusal(archivePath, QStringLiteral("此為目錄"));
    if (auto config = db::EngineConfig::load()) {
        for (const char16_t* alias : {db::kAliasSystem, db::kAliasWork}) {
            const auto dir = config->aliasDirectory(QString::fromUtf16(alias));
            if (dir && isInside(target, *dir))
                return refusal(archivePath, QStringLiteral("此為系統資料的目錄"));
        }
    }
    if (isInside(target, dataDirectory))
        return refusal(archivePath, QStringLiteral("此為公司資料目錄"));
    if (const core::Status allowed = db::checkOutputTarget(archivePath); !allowed)
        return allowed.error().detail;
    return std::nullopt;
}

} // namespace admin
