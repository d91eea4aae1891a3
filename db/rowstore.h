#pragma once
// rowstore.h: the generated row statements of catalogue tables (insert one row, update and
// delete by equal fields, read a whole table). Parameters are named :v0, :v1 ... for values and
// :w0, :w1 ... for the conditions, in the order of the field lists given; identifiers are quoted.
// Callers: the db/ layer only (row writers, template copies); hand-written statements live in
// each subsystem's *store.cpp.

#include <QString>
#include <QStringList>

#include "db/catalogue.h"

namespace db {

QString insertStatement(const TableDef& table, const QStringList& fields);
// The same for `rows` rows at once; the values of row r are parameters r * fields.size() on.
QString insertStatement(const TableDef& table, const QStringList& fields, int rows);
QString updateStatement(const TableDef& table, const QStringList& setFields,
                        const QStringList& whereFields);
// Inserts one row, or, when a row with the same key exists (a concurrent writer created it
// meanwhile), adds the row's `addFields` to it and sets each `setFields` from the row: the
// month totals' delta write (INSERT ... ON CONFLICT DO UPDATE, the same text on both engines).
QString upsertStatement(const TableDef& table, const QStringList& fields,
                        const QStringList& addFields, const QStringList& setFields = {});
QString deleteStatement(const TableDef& table, const QStringList& whereFields);
// Every catalogue field of every row, in key order (copying template tables).
QString selectAllStatement(const TableDef& table);
QString valueParameter(int i); // ":v<i>"
QString whereParameter(int i); // ":w<i>"

} // namespace db
