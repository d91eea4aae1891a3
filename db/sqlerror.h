#pragma once
// sqlerror.h: turns an engine failure into an Error that names the statement and carries
// the engine's text.
// Invariants:
//   (1) A duplicate key (SQLite UNIQUE/PRIMARY KEY, PostgreSQL 23505) is
//       ErrorCode::KeyViolation (9729).
//   (2) A NOT NULL or CHECK failure (SQLite, PostgreSQL 23502/23514) is
//       ErrorCode::RequiredMissing (9732): the schema guards required fields with them.
//   (3) A database still locked when the busy timeout ran out is ErrorCode::Busy; a
//       transaction a server ended to break a deadlock or a serialization failure
//       (40P01/40001) is ErrorCode::Conflict (the unit of work may run again); anything
//       else is ErrorCode::Sql.
// Every store uses it for its failed prepare() and exec().

#include <QSqlError>
#include <QString>

#include "core/error.h"

namespace db {

core::ErrorCode engineErrorCode(const QSqlError& error);
// "what: <engine text>" with the code of engineErrorCode(); `what` names the statement or
// the operation ("insert into AcNOTD", "AcNOTH.byNumber").
core::Error sqlError(const QString& what, const QSqlError& error);

} // namespace db
