#pragma once
// templatecompany.h: the content of the template company and of a new installation, shipped
// as data files compiled in as resources (data/template/: one <Table>.tsv per filled table,
// first line the field names, and template.ini with the registry record and the demo user).
// Invariants:
//   (1) Every row goes through Database::insert, so the catalogue's rules hold for shipped
//       data as for typed data; a data file naming an unknown table or field is an error.
//   (2) loadTemplateRows() fills only the tables that have a data file; all others stay empty.
// Where the template is laid down: db/installation.h.

#include <QString>

#include "core/result.h"

namespace db {

class Database;

struct TemplateSettings {
    QString companyId; // the registry record of a new installation
    QString companyName;
    QString companyDirectory; // as stored, "\DB\Comp1"
    QString demoUserId;       // the system user shipped in User
    QString demoPassword;     // its password before hashing
};

// Reads template.ini.
TemplateSettings templateSettings();
// Inserts the rows of every template data file into `db` (one transaction). Returns the
// number of rows written.
core::Result<int> loadTemplateRows(Database& db);
// Inserts the shipped rows of one table (none when it has no data file), inside the caller's
// transaction. Returns the number of rows written.
core::Result<int> loadTemplateRowsOf(Database& db, const QString& table);

} // namespace db
