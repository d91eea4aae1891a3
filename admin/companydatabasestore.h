#pragma once
// companydatabasestore.h: what a backup and a restore of a company directory ask of its
// database file (company.db), while other workstations may have it open.
//
// A consistent copy: snapshotCompanyDatabase() runs "VACUUM INTO" on a connection of its
// own. SQLite performs it inside one read transaction, so the copy holds exactly the
// transactions committed before it began, whatever other connections write meanwhile; a
// writer that must commit while the copy runs waits on its busy timeout (the copy of a
// company database takes milliseconds to seconds). The copy is a complete database that
// needs no journal.
//
// A clean file to replace: settleCompanyDatabase() opens the database and reads from it,
// which makes SQLite roll back a hot journal left by a crashed writer, and closes it, which
// folds a write-ahead log back into the file. After that the journal files beside the
// database hold nothing the database needs.

#include <QString>

#include "core/result.h"

namespace admin {

// Writes the consistent copy of `companyDir`'s company.db to `snapshotPath`, which must
// not exist yet. NotFound when there is no company.db; Sql/Busy from the engine.
core::Status snapshotCompanyDatabase(const QString& companyDir, const QString& snapshotPath);
// Settles `companyDir`'s company.db (see above). A directory without one is left alone.
core::Status settleCompanyDatabase(const QString& companyDir);
// Whether `dir`'s company.db is a sound company database: the engine's quick check passes
// and every company table of the catalogue is there. Refused (with the reason) otherwise;
// nothing is written to the file.
core::Status checkCompanyDatabase(const QString& dir);

} // namespace admin
