#pragma once
// schema.h: creating and upgrading the tables of one database from the catalogue. This is
// the only place that issues DDL.
// Invariants:
//   (1) After ensureSchema() every catalogue table of the database's scope exists with at
//       least its catalogue fields, new tables in catalogue field order, and every index of
//       the catalogue exists.
//   (2) Nothing is dropped or narrowed: fields the catalogue does not know stay, and a
//       missing field is added at the end of its table (as ALTER TABLE ADD does).
//   (3) The database's schema version is kSchemaVersion afterwards.
//   (4) All changes of one call are one transaction (createMissing: the caller's).
//   (5) ensureSchema() leaves a company database in write-ahead-log mode (db/journalmode.h).
// Column types: text TEXT NOT NULL DEFAULT '' (a required text field also
// CHECK (x <> '')), numbers REAL DEFAULT 0, short/long integers and logicals
// INTEGER DEFAULT 0; the primary key as listed in the catalogue.

#include <QStringList>

#include "core/result.h"
#include "db/catalogue.h"

namespace db {

class Database;

inline constexpr int kSchemaVersion = 1;

struct SchemaChanges {
    QStringList tablesCreated;
    QStringList fieldsAdded; // "Table.Field"
    bool changed() const { return !tablesCreated.isEmpty() || !fieldsAdded.isEmpty(); }
};

// Creates what is missing in `db` for its scope (Database::scope()).
core::Result<SchemaChanges> ensureSchema(Database& db);
// Creates what is missing of the listed tables only (the company-settings copy of missing
// template tables, the update tool).
core::Result<SchemaChanges> ensureTables(Database& db, const QList<const TableDef*>& tables);
// The same inside a transaction the caller holds (so that filling the new tables belongs to
// the same unit of work).
core::Result<SchemaChanges> createMissing(Database& db, const QList<const TableDef*>& tables);
// The tables of the catalogue scope that `db` lacks (names compared ignoring case).
core::Result<QStringList> missingTables(Database& db);
// The database's recorded schema version (0 for a new file).
core::Result<int> schemaVersion(Database& db);
// The columns of a table in stored order (empty when the table does not exist).
QStringList storedColumns(Database& db, const QString& table);

} // namespace db
