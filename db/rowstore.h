#pragma once
// rowstore.h: the generated row statements of catalogue tables (insert one row, update and
// delete by equal fields, read a whole table). Parameters are named :v0, :v1 ... for values and :w0, :w1 ... for
// the conditions, in the order of the field lists given; identifiers are quoted.
// Callers: the db/ layer only (row writers, template copies); hand-written statements live in
// each subsystem's *store.cpp.

#include <QString>
#include <QStringList>

#include "db/catalogue.h"

namespace db {

QString insertStatement(const TableDef& table, const QStringList& fields);
QString updateStatement(const TableDef& table, const QStringList& setFields,
                        const QStringList& whereFields);
QString deleteStatement(const TableDef& table, const QStringList& whereFields);
// Every catalogue field of every row, in key order (copying template tables).
QString selectAllStatement(const TableDef& table);
QString valueParameter(int i); // ":v<i>"
QString whereParameter(int i); // ":w<i>"

} // namespace db
