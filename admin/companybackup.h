#pragma once
// companybackup.h: backing up and restoring a company's data directory, the operations the
// backup window and the command line share. The archive component does the format; this
// file decides what of a company directory goes in and how the database is taken.
//
//   admin::TJzBackupFile archive(prompter);       // settings as the caller wants them
//   auto made = admin::backupCompanyDirectory(archive, session.CurrentCompanyDir, out);
//   auto back = admin::restoreCompanyDirectory(archive, in, session.CurrentCompanyDir);
//
// Results are those of TJzBackupFile::Backup and Restore (tjzbackupfile.h), plus engine
// Errors from taking the database snapshot.

#include <QString>

#include "core/result.h"

namespace admin {

class TJzBackupFile;

// Archives every file directly in `companyDir` into `archivePath`. company.db goes in as a
// consistent snapshot (companydatabasestore.h) under its own name and time; the engine's
// journal files beside it (-journal, -wal, -shm) stay out, the snapshot holds what they add.
core::Result<bool> backupCompanyDirectory(TJzBackupFile& archive, const QString& companyDir,
                                          const QString& archivePath);
// Restores `archivePath` into `companyDir`. The current company.db is settled first (when
// it can be opened), and
// when the archive restores a company.db the journal files of the old one are removed, so
// they can never be replayed into the restored database.
core::Result<bool> restoreCompanyDirectory(TJzBackupFile& archive, const QString& archivePath,
                                           const QString& companyDir);

} // namespace admin
