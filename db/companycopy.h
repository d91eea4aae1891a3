#pragma once
// companycopy.h: copying a whole company between engines (a directory and a server, either
// way) and copying catalogue rows from one database to another.
// Invariants:
//   (1) copyCompany() copies every company table of the catalogue with every row, field by
//       field as stored, in one transaction on the target: the target ends up with the whole
//       company or unchanged.
//   (2) A folder target the output-target rule refuses (db/outputtarget.h) is refused before
//       anything is created. A target that already holds a company table with rows is refused
//       (ErrorCode::Refused), so no company is ever mixed into another; CopyTarget::Replace
//       empties its tables first, in the copy's transaction.
//   (3) The source is read inside one transaction of its own, so a company that others are
//       saving into is copied as it stood at one moment (a consistent snapshot).
// Callers: ledgora-cli company copy, the installation on a server, the backup of a server
// company (a directory snapshot is what the archive holds).

#include <QString>

#include "core/result.h"
#include "db/catalogue.h"

namespace db {

class Database;

// Copies every row of `table` from one database to the other through the row writers.
core::Status copyRows(Database& from, Database& to, const TableDef& table);

enum class CopyTarget {
    MustBeEmpty, // a target holding a company is refused
    Replace,     // the target's rows go, in the same transaction (restoring onto a server)
};

// Copies the company at `from` (a directory or server address) to `to`: a directory
// (created when missing) or a server address (the database created when missing).
core::Status copyCompany(const QString& from, const QString& to,
                         CopyTarget mode = CopyTarget::MustBeEmpty);

} // namespace db
