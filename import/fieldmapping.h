#pragma once
// fieldmapping.h: how the fields of a Paradox table meet the catalogue's fields of the same
// table, and the checks every value passes on its way into a row.
// Invariants:
//   (1) Fields are matched by name without regard to letter case. A catalogue field the file
//       lacks gets the storage default ('' or 0, as an older layout would have it); a field
//       the catalogue does not know is listed, never silently dropped.
//   (2) A matched field whose type or width differs from the catalogue (the source's width of
//       User.PsWd is 10: this system stores a salted hash there) is a layout problem
//       (record 0); such a table is not read any further.
//   (3) Per record: text must be valid Big5 (converted through platform/big5.h), a date field
//       a real yyyymmdd (or empty), a required field not empty. Each failure is one problem
//       naming table, record and field; the record's other fields are still checked.
// Callers: paradoximport.cpp.

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include "db/catalogue.h"
#include "import/importproblem.h"
#include "import/paradoxtable.h"

namespace paradox {

struct FieldMapping {
    const db::TableDef* table = nullptr;
    QList<int> sourceOf;       // per catalogue field: its index in the file, -1 when absent
    QStringList unknownFields; // (1)
    ImportProblems layout;     // (2)
    QList<int> keySources;     // the file's indexes of the primary key fields (-1 absent)
};

FieldMapping mapFields(const db::TableDef& table, const QList<ParadoxField>& fields);

// The width of a text field in the source tables: the catalogue's, except where this system
// stores more than the desktop tables held (User.PsWd: a salted hash in place of the
// password of at most 10 characters).
int sourceWidth(const db::TableDef& table, const db::FieldDef& field);

// True for the fields that hold yyyymmdd dates.
bool isDateField(const QString& name);

// (3) One record as a row of the catalogue table; problems are appended to `problems`.
QVariantMap rowOf(const FieldMapping& mapping, const QList<ParadoxValue>& values, int record,
                  ImportProblems& problems);

// The record's primary key (its first `fields` fields; -1: all) as raw bytes, trailing blanks
// gone, each field followed by a tab.
QByteArray keyOf(const FieldMapping& mapping, const QList<ParadoxValue>& values, int fields = -1);

} // namespace paradox
