// journalmode.cpp: write-ahead log, checkpoints and the local-disk check of a company
// database (contract in journalmode.h).
// Invariants:
//   (1) Every statement is a constant below; PRAGMAs take no bound values, so the only
//       number put into one is our own constant.
//   (2) useWriteAheadLog() fails unless the engine confirms the mode: a database that cannot
//       keep a log (read-only, in memory) is reported, never used half-configured.

#include "db/journalmode.h"

#include <QStorageInfo>

#include "db/database.h"

namespace db {

namespace {

constexpr auto kJournalMode = "PRAGMA journal_mode = WAL";
constexpr auto kSynchronous = "PRAGMA synchronous = FULL";
constexpr auto kAutoCheckpoint = "PRAGMA wal_autocheckpoint = %1";
// After a checkpoint the log file is cut back to this size, so one large write (an import,
// a rebuild) does not leave a large file behind.
constexpr auto kLogSizeLimit = "PRAGMA journal_size_limit = 67108864";
constexpr auto kCheckpointPassive = "PRAGMA wal_checkpoint(PASSIVE)";
constexpr auto kCheckpointTruncate = "PRAGMA wal_checkpoint(TRUNCATE)";

// A negative cache size is in KiB; the engine's default is -2000.
constexpr auto kCacheSize = "PRAGMA cache_size = %1";
constexpr int kDefaultCacheKiB = 2000;
constexpr auto kTempStoreMemory = "PRAGMA temp_store = MEMORY";
constexpr auto kTempStoreDefault = "PRAGMA temp_store = DEFAULT";

// File system types of Linux (statfs names) and macOS that live on another machine.
constexpr const char* kNetworkTypes[] = {
    "nfs",  "nfs4",      "cifs",   "smb",  "smb2",   "smb3",  "smbfs",      "ncpfs", "afs",   "9p",
    "ceph", "glusterfs", "lustre", "gpfs", "webdav", "davfs", "fuse.sshfs", "sshfs", "afpfs",
};

} // namespace

core::Status useWriteAheadLog(Database& company) {
    if (!company.isSqlite())
        return {};
    auto mode = company.exec(QString::fromLatin1(kJournalMode));
    if (!mode)
        return mode.error().within(QStringLiteral("write-ahead log"));
    if (!mode->next() || mode->value(0).toString().compare(u"wal", Qt::CaseInsensitive) != 0)
        return core::Error{core::ErrorCode::Failed,
                           QStringLiteral("%1 cannot keep a write-ahead log (journal mode %2)")
                               .arg(company.directory(), mode->value(0).toString())};
    mode->finish();
    for (const QString& statement : {QString::fromLatin1(kSynchronous),
                                     QString::fromLatin1(kAutoCheckpoint).arg(kAutoCheckpointPages),
                                     QString::fromLatin1(kLogSizeLimit)}) {
        auto set = company.exec(statement);
        if (!set)
            return set.error();
    }
    return {};
}

core::Status checkpoint(Database& company, CheckpointMode mode) {
    if (!company.isSqlite())
        return {};
    auto done = company.exec(QString::fromLatin1(
        mode == CheckpointMode::Passive ? kCheckpointPassive : kCheckpointTruncate));
    if (!done)
        return done.error().within(QStringLiteral("checkpoint"));
    return {};
}

BulkWriting::BulkWriting(Database& company) : m_company(company) {
    if (!company.isSqlite())
        return;
    m_set = true;
    (void)company.exec(QString::fromLatin1(kCacheSize).arg(-kBulkCacheKiB));
    (void)company.exec(QString::fromLatin1(kTempStoreMemory));
    (void)company.exec(QString::fromLatin1(kAutoCheckpoint).arg(kBulkAutoCheckpointPages));
}

BulkWriting::~BulkWriting() {
    if (!m_set)
        return;
    (void)m_company.exec(QString::fromLatin1(kCacheSize).arg(-kDefaultCacheKiB));
    (void)m_company.exec(QString::fromLatin1(kTempStoreDefault));
    (void)m_company.exec(QString::fromLatin1(kAutoCheckpoint).arg(kAutoCheckpointPages));
}

bool isNetworkFileSystem(const QByteArray& type) {
    const QByteArray lower = type.toLower();
    for (const char* network : kNetworkTypes)
        if (lower == network)
            return true;
    return lower.startsWith("nfs") || lower.startsWith("smb") || lower.startsWith("fuse.sshfs");
}

core::Status requireLocalDisk(const QString& dir) {
    const QStorageInfo storage(dir);
    if (!storage.isValid() || !isNetworkFileSystem(storage.fileSystemType()))
        return {};
    return core::Error{
        core::ErrorCode::Refused,
        QStringLiteral("公司資料目錄 %1 位於網路磁碟（%2），其他電腦可能同時開啟，無法安全共用。"
                       "請將公司放在本機磁碟；多部電腦共用公司請改用 PostgreSQL 資料庫。")
            .arg(dir, QString::fromLatin1(storage.fileSystemType()))};
}

} // namespace db
