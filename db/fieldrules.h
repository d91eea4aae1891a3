#pragma once
// fieldrules.h: the storage rules of one field value, applied before it reaches the engine.
// Invariants:
//   (1) Text comes back as a QString without trailing blanks, never null; it fits the
//       field's width in Big5 bytes (else ErrorCode::TooWide) and holds only characters
//       Big5 can hold (else ErrorCode::NotBig5). Both errors name table and field.
//   (2) A required field left empty is ErrorCode::RequiredMissing (9732).
//   (3) Numbers come back as double, short and long integers as qint64 within their range,
//       logicals as 0 or 1; a null or empty value is 0; unreadable input is
//       ErrorCode::Invalid naming table and field.
// Used by db/database.cpp for every row it writes.

#include <QVariant>

#include "core/result.h"
#include "db/catalogue.h"

namespace db {

core::Result<QVariant> storedValue(const TableDef& table, const FieldDef& field,
                                   const QVariant& value);
// The value a field gets when a row is written without it ('' or 0).
QVariant emptyValue(const FieldDef& field);

} // namespace db
