// rowstore.cpp: texts of the generated row statements.
// Invariants:
//   (1) No value is ever part of the text: values arrive as the parameters named below.
//   (2) Identifiers come from the catalogue only, quoted with db::quoted().

#include "db/rowstore.h"

#include "db/database.h"

namespace db {

namespace {

// An empty list gives no clause at all, so an update or delete built from it reaches every row of
// the table. Otherwise each field is compared by equality to its :w<i> in list order, e.g. {a, b}
// gives " WHERE quoted(a) = :w0 AND quoted(b) = :w1".
QString whereClause(const QStringList& whereFields) {
    if (whereFields.isEmpty())
        return {};
    QStringList terms;
    for (int i = 0; i < whereFields.size(); ++i)
        terms << quoted(whereFields[i]) + QStringLiteral(" = ") + whereParameter(i);
    return QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

} // namespace

QString valueParameter(int i) {
    return QStringLiteral(":v%1").arg(i);
}
QString whereParameter(int i) {
    return QStringLiteral(":w%1").arg(i);
}

QString insertStatement(const TableDef& table, const QStringList& fields) {
    return insertStatement(table, fields, 1);
}

// Parameters are numbered across all rows so that no name repeats: with 3 fields and 2 rows the
// tuples are (:v0, :v1, :v2), (:v3, :v4, :v5), so row r binds from r * 3 on.
QString insertStatement(const TableDef& table, const QStringList& fields, int rows) {
    QStringList names, tuples;
    for (const QString& f : fields)
        names << quoted(f);
    for (int r = 0; r < rows; ++r) {
        QStringList params;
        for (int i = 0; i < fields.size(); ++i)
            params << valueParameter(r * static_cast<int>(fields.size()) + i);
        tuples << u'(' + params.join(QStringLiteral(", ")) + u')';
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(quoted(table.name), names.join(QStringLiteral(", ")),
             tuples.join(QStringLiteral(", ")));
}

// The conflict target is the table's primary key, and "excluded" is the row whose insert collided.
// Each add field becomes the stored value plus the new one (stored 10 and inserted 4 leave 14),
// while each set field simply takes the new value. The values bind as :v0 on, as in the one-row
// insert.
QString upsertStatement(const TableDef& table, const QStringList& fields,
                        const QStringList& addFields, const QStringList& setFields) {
    QStringList keys, sets;
    for (const QString& k : table.primaryKey)
        keys << quoted(k);
    for (const QString& f : addFields)
        sets << QStringLiteral("%1 = %2.%1 + excluded.%1").arg(quoted(f), quoted(table.name));
    for (const QString& f : setFields)
        sets << QStringLiteral("%1 = excluded.%1").arg(quoted(f));
    return insertStatement(table, fields) +
           QStringLiteral(" ON CONFLICT (%1) DO UPDATE SET %2")
               .arg(keys.join(QStringLiteral(", ")), sets.join(QStringLiteral(", ")));
}

QString updateStatement(const TableDef& table, const QStringList& setFields,
                        const QStringList& whereFields) {
    QStringList sets;
    // Values are :v0 on and conditions :w0 on, so both counters start at zero without clashing.
    for (int i = 0; i < setFields.size(); ++i)
        sets << quoted(setFields[i]) + QStringLiteral(" = ") + valueParameter(i);
    return QStringLiteral("UPDATE %1 SET %2")
               .arg(quoted(table.name), sets.join(QStringLiteral(", "))) +
           whereClause(whereFields);
}

QString deleteStatement(const TableDef& table, const QStringList& whereFields) {
    return QStringLiteral("DELETE FROM %1").arg(quoted(table.name)) + whereClause(whereFields);
}

QString selectAllStatement(const TableDef& table) {
    QStringList names;
    for (const FieldDef& f : table.fields)
        names << quoted(f.name);
    QStringList keys;
    for (const QString& k : table.primaryKey)
        keys << quoted(k);
    // Without a primary key no ORDER BY is added, and the row order is whatever the engine
    // returns.
    return QStringLiteral("SELECT %1 FROM %2")
               .arg(names.join(QStringLiteral(", ")), quoted(table.name)) +
           (keys.isEmpty() ? QString()
                           : QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", ")));
}

} // namespace db
