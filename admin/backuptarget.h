#pragma once
// backuptarget.h: where a backup may not write its archive. An archive written over a file
// the system keeps would destroy it, so the backup refuses, before anything is opened for
// writing, a target (symbolic links followed) that is
//   - a database file or one of its engine side files, anywhere: company.db, system.db,
//     work.db, and the same names with -journal, -wal or -shm (letter case ignored);
//   - any file in the system directory (AccSysData) or the work directory (AccDataTemp)
//     of the engine configuration;
//   - anything in the company's data directory (the next backup would archive it);
//   - whatever the output-target rule refuses (db/outputtarget.h): a symbolic link, a path in
//     any registered company's directory, a hard link to a file kept there, the engine
//     configuration.
//
//   if (auto refused = admin::refusedBackupTarget(path, dataDir)) prompter.error(*refused);

#include <optional>

#include <QString>

namespace admin {

// The message to show when `archivePath` may not be written, nullopt when it may.
std::optional<QString> refusedBackupTarget(const QString& archivePath,
                                           const QString& dataDirectory);
// Whether `fileName` is a database engine side file (-journal, -wal, -shm, any case).
bool isEngineSideFile(const QString& fileName);

} // namespace admin
