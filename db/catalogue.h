#pragma once
// catalogue.h: the one description of every table the system stores: the company tables,
// the report work tables and the company registry. Schemas (db/schema.h), the template
// company (db/installation.h), the row writers of db/database.h and the tests are generated
// from it; no other place spells out a table's layout.
// Invariants:
//   (1) Fields are listed in the documented order; that order is the column order of the
//       created table.
//   (2) Text widths are in Big5 bytes (one Chinese character takes two).
//   (3) Every primaryKey entry and every index field names a field of its table.
//   (4) Names are spelled exactly as documented; look-ups by name ignore letter case
//       (the engine's identifiers are case-insensitive too).
// Table files per scope: Company -> company.db, Work -> work.db, System -> system.db
// (db/database.h opens them).

#include <QLatin1String>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace db {

// Text: A<n>; Number: N (double); Short: S (16-bit); Long: I (32-bit); Logical: L.
enum class FieldType { Text, Number, Short, Long, Logical };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int width = 0; // Big5 bytes, text only
    bool required = false;

    bool isText() const { return type == FieldType::Text; }
};

struct IndexDef {
    QString name; // unique within one database file
    QStringList fields;
    bool unique = false;
    // Indexes upper(field) so that the case-insensitive look-up upper(x) = upper(:v) is
    // served by the index.
    bool caseInsensitive = false;
};

enum class TableScope { Company, Work, System };

struct TableDef {
    QString name;
    TableScope scope = TableScope::Company;
    QList<FieldDef> fields;
    QStringList primaryKey; // empty: a table without key (a plain heap)
    QList<IndexDef> indexes;

    // The field of that name, ignoring letter case; nullptr when there is none.
    const FieldDef* field(QStringView name) const;
    QStringList fieldNames() const;
};

const QList<TableDef>& allTables();
// The table of that name, ignoring letter case; nullptr when there is none.
const TableDef* findTable(QStringView name);
const TableDef* findTable(QLatin1String name);
// Every table of one scope, in catalogue order.
QList<const TableDef*> tablesOf(TableScope scope);

} // namespace db
