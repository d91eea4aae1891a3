// companybackup.cpp: a company directory into and out of an archive (contract in the header).
// Invariants:
//   (1) The archived company.db is a snapshot taken in one read transaction, never the live
//       file that another workstation may be writing.
//   (2) The component's own OnRestoreFile and SourceOf are put back as they were, whatever
//       way the operation ends.
//   (3) A restored company.db never meets a journal file of the database it replaced.
// The archive format: tjzbackupfile.h. The SQL: companydatabasestore.cpp.

#include "admin/companybackup.h"

#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "admin/companydatabasestore.h"
#include "admin/tjzbackupfile.h"
#include "db/database.h"

namespace admin {
namespace {

const char* const kJournalSuffixes[] = {"-journal", "-wal", "-shm"};

bool isJournalOf(const QString& fileName, const QString& database) {
    for (const char* suffix : kJournalSuffixes)
        if (fileName == database + QLatin1String(suffix))
            return true;
    return false;
}

// Sets a member of the component for one operation and puts the old value back after it.
template <typename T> class Swap {
public:
    Swap(T& slot, T value) : m_slot(slot), m_old(std::exchange(slot, std::move(value))) {}
    ~Swap() { m_slot = std::move(m_old); }
    Swap(const Swap&) = delete;
    Swap& operator=(const Swap&) = delete;

private:
    T& m_slot;
    T m_old;
};

} // namespace

core::Result<bool> backupCompanyDirectory(TJzBackupFile& archive, const QString& companyDir,
                                          const QString& archivePath) {
    const QString database = db::companyFileName();
    const QDir dir(companyDir);
    QTemporaryDir scratch;
    QString snapshot;
    if (QFileInfo::exists(dir.filePath(database))) {
        if (!scratch.isValid())
            return core::makeError(core::ErrorCode::Io,
                                   QStringLiteral("no temporary folder for the snapshot"));
        snapshot = scratch.filePath(database);
        if (auto taken = snapshotCompanyDatabase(companyDir, snapshot); !taken)
            return taken.error();
    }
    const QString databasePath = QFileInfo(dir.filePath(database)).absoluteFilePath();
    Swap<std::function<QString(const QString&)>> source(
        archive.SourceOf, [&](const QString& path) -> QString {
            if (path == databasePath)
                return snapshot;
            if (QFileInfo(path).dir() == QFileInfo(databasePath).dir() &&
                isJournalOf(QFileInfo(path).fileName(), database))
                return {};
            return path;
        });
    return archive.Backup({QDir(companyDir).absolutePath() + QStringLiteral("/*.*")}, archivePath);
}

core::Result<bool> restoreCompanyDirectory(TJzBackupFile& archive, const QString& archivePath,
                                           const QString& companyDir) {
    // Best effort: a database too damaged to open is exactly what a restore replaces.
    (void)settleCompanyDatabase(companyDir);
    const QString database = db::companyFileName();
    const TRestoreFileEvent previous = archive.OnRestoreFile;
    Swap<TRestoreFileEvent> hook(archive.OnRestoreFile, [&](TJzBackupFile& sender, QString& target,
                                                            qint32 time, bool& doRestore) {
        if (previous)
            previous(sender, target, time, doRestore);
        if (!doRestore || QFileInfo(target).fileName() != database)
            return;
        for (const char* suffix : kJournalSuffixes)
            QFile::remove(target + QLatin1String(suffix));
    });
    return archive.Restore(archivePath, companyDir);
}

} // namespace admin
