#pragma once
// backuptarget.h: where a backup may not write its archive. An archive written over a file
// the system keeps would destroy it, so the backup refuses, before anything is opened for
// writing, a target (symbolic links followed) that is
//   - a database file or one of its engine side files, anywhere: company.db, system.db,
//     work.db, and the same names with -journal, -wal or -shm (letter case ignored);
//   - any file in the system directory (AccSysData) or the work directory (AccDataTemp)
//     of the engine configuration;
//   - an existing file in the company's data directory other than an archive (a name
//     ending in .bck or in a volume number such as .002).
// A new archive in the data directory is allowed: the backup leaves it out of itself.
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
