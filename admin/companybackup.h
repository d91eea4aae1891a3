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
// Restores `archivePath` into `companyDir`, all or nothing: the archive is read into a
// folder beside the live files, and only when it was read whole and holds a sound
// company.db (checkCompanyDatabase) are its files renamed over the live ones. Stored names
// are matched to the live files without regard to letter case (COMPANY.DB replaces
// company.db). Before company.db is replaced the old one is settled (when it can be
// opened) and its side files are removed, so they can never be replayed into the restored
// database. Refused (ErrorCode::Refused, the reason in the detail; nothing replaced): an
// archive with an engine side file (-journal, -wal, -shm, any case), without a company.db,
// or with an unsound one. ErrorCode::Busy: someone else is signed in to the company
// (shell/companylock.h).
// A server company (a postgresql:// address in place of the directory) is archived as a
// company.db copied from the server in one transaction (db/companycopy.h), so its archive is
// like any other; restoring onto one reads and checks the archive in a scratch directory,
// then replaces the server's rows in one transaction (refused while someone is signed in).
core::Result<bool> restoreCompanyDirectory(TJzBackupFile& archive, const QString& archivePath,
                                           const QString& companyDir);

} // namespace admin
