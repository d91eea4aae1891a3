#pragma once
// journalmode.h: how a company database keeps its committed transactions: a write-ahead log
// beside company.db (company.db-wal, with its index company.db-shm), every commit flushed to
// the log once (synchronous FULL), the log folded back into the file by checkpoints.
//
// Checkpoints: the engine folds the log in on its own once it holds kAutoCheckpointPages
// pages; that is set high so that only a few saves in a thousand pay for one. The rest is
// folded in while the main program waits for the user (shell/idlecheckpoint.h), when the
// program lets go of the company (checkpoint() at sign-out and after the long writes of an
// import or a rebuild) and when the last connection closes.
//
// A write-ahead log is shared through memory of one machine (the -shm file), so a company
// directory must lie on a local disk; an office shares a company through PostgreSQL.
// requireLocalDisk() refuses a directory on a network file system, where another machine
// could have the database open in a way this machine cannot see.

#include <QByteArray>
#include <QString>

#include "core/result.h"

namespace db {

class Database;

inline constexpr int kAutoCheckpointPages = 10'000;

// Puts `company` in write-ahead-log mode with synchronous FULL and the checkpoint size above.
// Must run outside a transaction; idempotent.
core::Status useWriteAheadLog(Database& company);

enum class CheckpointMode {
    Passive,  // folds in what no reader still needs; never waits
    Truncate, // folds in everything and empties the log (waits on the busy timeout)
};
// Folds the log into the database file. A log that cannot be folded in whole (a reader of
// another program still uses it) is no error.
core::Status checkpoint(Database& company, CheckpointMode mode);

// For the length of one long write (an import of many vouchers) gives the connection a page
// cache of kBulkCacheKiB instead of the engine's 2 MiB, keeps its statement journals (a
// savepoint's copies of the pages it changes) in memory and lets the log grow to
// kBulkAutoCheckpointPages before a checkpoint, so that the write reads and rewrites fewer
// pages through the file system; the defaults come back with the guard's end. Peak memory
// grows by the cache, whatever the size of the write; the log may reach about 200 MiB on
// disk until the checkpoint after the write cuts it back. Nothing on a server.
inline constexpr int kBulkCacheKiB = 32 * 1024;
inline constexpr int kBulkAutoCheckpointPages = 50'000;
class BulkWriting {
public:
    explicit BulkWriting(Database& company);
    ~BulkWriting();
    BulkWriting(const BulkWriting&) = delete;
    BulkWriting& operator=(const BulkWriting&) = delete;

private:
    Database& m_company;
    bool m_set = false;
};

// Whether a file system of this type (QStorageInfo::fileSystemType) lies on another machine.
bool isNetworkFileSystem(const QByteArray& type);
// Refused (ErrorCode::Refused, the message to show) when `dir` lies on a network file system.
core::Status requireLocalDisk(const QString& dir);

} // namespace db
