// companybackup.cpp: a company directory into and out of an archive (contract in the header).
// Invariants:
//   (1) The archived company.db is a snapshot taken in one read transaction, never the live
//       file that another workstation may be writing.
//   (2) The component's own OnRestoreFile and SourceOf are put back as they were, whatever
//       way the operation ends.
//   (3) A restored company.db never meets a journal file of the database it replaced: the
//       side files of the live database are removed just before it is replaced (and never
//       otherwise), and an archive holding side files is refused.
//   (4) A restore holds the company lock exclusively (shell/companylock.h): nobody else is
//       signed in to the company while its files are replaced.
//   (5) Everything is first restored into a folder beside the live files; only when the
//       whole archive was read and its company.db passed checkCompanyDatabase() are the
//       files renamed over the live ones. Otherwise nothing live is touched.
// The archive format: tjzbackupfile.h. The SQL: companydatabasestore.cpp.

#include "admin/companybackup.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "admin/backuptarget.h"
#include "admin/companydatabasestore.h"
#include "admin/tjzbackupfile.h"
#include "db/companycopy.h"
#include "db/database.h"
#include "db/serveraddress.h"
#include "shell/companylock.h"

namespace admin {
namespace {

// An engine side file of `database` (-journal, -wal, -shm, any case).
bool isJournalOf(const QString& fileName, const QString& database) {
    return fileName.startsWith(database, Qt::CaseInsensitive) &&
           isEngineSideFile(fileName.mid(database.size()));
}

// `relative` as the directory already spells it: an archived COMPANY.DB replaces company.db
// instead of landing beside it.
QString liveSpelling(const QDir& live, const QString& relative) {
    const QString name = QFileInfo(relative).fileName();
    const QString folder = QFileInfo(relative).path();
    QString spelled = name;
    if (name.compare(db::companyFileName(), Qt::CaseInsensitive) == 0)
        spelled = db::companyFileName();
    const QDir in(live.filePath(folder));
    for (const QString& existing : in.entryList(QDir::Files | QDir::Hidden))
        if (existing.compare(name, Qt::CaseInsensitive) == 0)
            spelled = existing;
    return folder == QStringLiteral(".") ? spelled : folder + u'/' + spelled;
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

// A server company goes into the archive as a directory company would: a company.db
// holding every table and row, read in one transaction (db/companycopy.h).
core::Result<bool> backupServerCompany(TJzBackupFile& archive, const QString& address,
                                       const QString& archivePath) {
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return core::makeError(core::ErrorCode::Io,
                               QStringLiteral("no temporary folder for the snapshot"));
    if (auto copied = db::copyCompany(address, scratch.path()); !copied)
        return copied.error().within(QStringLiteral("snapshot of the company"));
    return archive.Backup({scratch.path() + QStringLiteral("/*.*")}, archivePath);
}

} // namespace

core::Result<bool> backupCompanyDirectory(TJzBackupFile& archive, const QString& companyDir,
                                          const QString& archivePath) {
    if (db::isServerAddress(companyDir))
        return backupServerCompany(archive, companyDir, archivePath);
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
    if (db::isServerAddress(companyDir)) {
        // Read and checked as a directory first; the server's rows are replaced only then,
        // in one transaction, while nobody is signed in (a database that holds no company
        // yet has nobody to wait for).
        auto lock = shell::CompanyLock::exclusive(companyDir);
        if (!lock && lock.error().code == core::ErrorCode::Busy)
            return lock.error();
        QTemporaryDir scratch;
        if (!scratch.isValid())
            return core::makeError(core::ErrorCode::Io,
                                   QStringLiteral("no temporary folder for the restore"));
        auto read = restoreCompanyDirectory(archive, archivePath, scratch.path());
        if (!read || !*read)
            return read;
        if (auto s = db::copyCompany(scratch.path(), companyDir, db::CopyTarget::Replace); !s)
            return s.error();
        return true;
    }
    if (!QDir().mkpath(companyDir))
        return core::makeError(core::ErrorCode::Io, QStringLiteral("cannot create ") +
                                                        QDir::toNativeSeparators(companyDir));
    auto lock = shell::CompanyLock::exclusive(companyDir); // (4)
    if (!lock)
        return lock.error();
    const QDir live(companyDir);
    QTemporaryDir staging(live.filePath(QStringLiteral(".restore-XXXXXX")));
    if (!staging.isValid())
        return core::makeError(core::ErrorCode::Io, QStringLiteral("cannot create a folder in ") +
                                                        QDir::toNativeSeparators(companyDir));
    const QDir stage(staging.path());
    QStringList staged; // paths relative to the directory, in the live spelling
    QString refusal;
    const TRestoreFileEvent previous = archive.OnRestoreFile;
    Swap<TRestoreFileEvent> hook(archive.OnRestoreFile, [&](TJzBackupFile& sender, QString& target,
                                                            qint32 time, bool& doRestore) {
        if (previous)
            previous(sender, target, time, doRestore);
        const QString relative = live.relativeFilePath(target);
        if (!doRestore || relative.startsWith(QStringLiteral("../")))
            return; // skipped, or sent elsewhere by the caller's own handler
        if (isEngineSideFile(QFileInfo(relative).fileName())) { // (3)
            refusal = QStringLiteral("備份檔含有資料庫的暫存檔「%1」，不予回存，未回存任何檔案")
                          .arg(QFileInfo(relative).fileName());
            doRestore = false;
            sender.Cancel();
            return;
        }
        const QString spelled = liveSpelling(live, relative);
        if (!staged.contains(spelled))
            staged << spelled;
        target = stage.filePath(spelled);
    });
    const auto done = archive.Restore(archivePath, companyDir);
    if (!refusal.isEmpty())
        return core::Error{core::ErrorCode::Refused, refusal};
    if (!done || !*done)
        return done;
    const QString database = db::companyFileName();
    if (!staged.contains(database))
        return core::Error{
            core::ErrorCode::Refused,
            QStringLiteral("備份檔中沒有公司資料庫（%1），未回存任何檔案").arg(database)};
    if (auto sound = checkCompanyDatabase(stage.path()); !sound) // (5)
        return sound.error();

    // Best effort: a database too damaged to open is exactly what a restore replaces.
    (void)settleCompanyDatabase(companyDir);
    for (const QString& name : live.entryList(QDir::Files | QDir::Hidden)) // (3)
        if (isJournalOf(name, database) && !QFile::remove(live.filePath(name)))
            return core::makeError(core::ErrorCode::Io,
                                   QStringLiteral("cannot remove ") + live.filePath(name));
    for (const QString& name : std::as_const(staged)) {
        QDir().mkpath(QFileInfo(live.filePath(name)).absolutePath());
        std::error_code failed;
        std::filesystem::rename(QFile::encodeName(stage.filePath(name)).toStdString(),
                                QFile::encodeName(live.filePath(name)).toStdString(), failed);
        if (failed)
            return core::makeError(core::ErrorCode::Io,
                                   QStringLiteral("cannot replace ") + live.filePath(name));
    }
    return true;
}

} // namespace admin
