// fieldrules.cpp: trimming, width, required and type rules of stored field values.
// Invariants: those of fieldrules.h.

#include "db/fieldrules.h"

#include <cmath>
#include <limits>

#include "platform/big5.h"

namespace db {

namespace {

// Builds the "Table.Field" name that every error detail in this file uses; for example, table Acct
// and field Name give "Acct.Name".
QString where(const TableDef& table, const FieldDef& field) {
    return QStringLiteral("%1.%2").arg(table.name, field.name);
}

core::Error invalid(const TableDef& table, const FieldDef& field, const QVariant& value) {
    return core::Error{core::ErrorCode::Invalid,
                       QStringLiteral("field %1 cannot hold the value \"%2\"")
                           .arg(where(table, field), value.toString())};
}

// Drops only trailing space characters, so tabs and leading blanks stay: "  AB  " becomes "  AB".
QString withoutTrailingBlanks(QString text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    text.truncate(end);
    return text;
}

// A string holding nothing but whitespace counts as empty, so "   " is stored as 0 in a numeric
// field and is RequiredMissing in a required field.
bool isEmptyValue(const QVariant& value) {
    return value.isNull() || !value.isValid() ||
           (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
}

core::Result<QVariant> textValue(const TableDef& table, const FieldDef& field,
                                 const QVariant& value) {
    // A null input becomes a null QString, which measures zero bytes and passes the width check.
    const QString text = value.isNull() ? QString() : withoutTrailingBlanks(value.toString());
    // Width is counted in Big5 bytes, not characters: "AB" followed by two Chinese characters is 2
    // + 2×2 = 6 bytes, so it is TooWide for a field of width 5.
    const auto bytes = platform::big5LengthChecked(text);
    if (!bytes)
        return core::Error{
            core::ErrorCode::NotBig5,
            QStringLiteral("field %1: %2").arg(where(table, field), bytes.error().detail)};
    if (*bytes > field.width)
        return core::Error{core::ErrorCode::TooWide,
                           QStringLiteral("field %1 is too wide: %2 bytes, at most %3")
                               .arg(where(table, field))
                               .arg(*bytes)
                               .arg(field.width)};
    // Turns a null string into "" here, so a text field never stores null.
    return QVariant(text.isNull() ? QStringLiteral("") : text);
}

core::Result<QVariant> integerValue(const TableDef& table, const FieldDef& field,
                                    const QVariant& value) {
    if (isEmptyValue(value))
        return QVariant(qint64(0));
    bool ok = false;
    // Strings are trimmed before parsing and other variants go through QVariant's conversion; a
    // string such as "12.5" fails toLongLong and is Invalid.
    const qint64 n = value.typeId() == QMetaType::QString
                         ? value.toString().trimmed().toLongLong(&ok)
                         : value.toLongLong(&ok);
    // Short allows -32768..32767 and Long the qint32 range, both returned as qint64; 40000 passes
    // for Long but is Invalid for Short.
    const bool isShort = field.type == FieldType::Short;
    const qint64 low =
        isShort ? std::numeric_limits<qint16>::min() : std::numeric_limits<qint32>::min();
    const qint64 high =
        isShort ? std::numeric_limits<qint16>::max() : std::numeric_limits<qint32>::max();
    if (!ok || n < low || n > high)
        return invalid(table, field, value);
    return QVariant(n);
}

core::Result<QVariant> numberValue(const TableDef& table, const FieldDef& field,
                                   const QVariant& value) {
    if (isEmptyValue(value))
        return QVariant(0.0);
    bool ok = false;
    const double d = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                          : value.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return invalid(table, field, value);
    return QVariant(d);
}

core::Result<QVariant> logicalValue(const TableDef& table, const FieldDef& field,
                                    const QVariant& value) {
    if (isEmptyValue(value))
        return QVariant(qint64(0));
    // Strings are matched after trimming and lowering, so "TRUE" and " t " give 1, while "yes" or
    // "2" is Invalid.
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString().trimmed().toLower();
        if (t == u"1" || t == u"true" || t == u"t")
            return QVariant(qint64(1));
        if (t == u"0" || t == u"false" || t == u"f")
            return QVariant(qint64(0));
        return invalid(table, field, value);
    }
    // Non-string values use QVariant's bool conversion, so an integer 2 gives 1.
    if (!value.canConvert<bool>())
        return invalid(table, field, value);
    return QVariant(qint64(value.toBool() ? 1 : 0));
}

} // namespace

core::Result<QVariant> storedValue(const TableDef& table, const FieldDef& field,
                                   const QVariant& value) {
    // The required check runs before the type rules, so an empty required numeric field is
    // RequiredMissing rather than 0.
    if (field.required && isEmptyValue(value))
        return core::Error{core::ErrorCode::RequiredMissing,
                           QStringLiteral("field %1 must have a value").arg(where(table, field))};
    switch (field.type) {
    case FieldType::Text:
        return textValue(table, field, value);
    case FieldType::Number:
        return numberValue(table, field, value);
    case FieldType::Short:
    case FieldType::Long:
        return integerValue(table, field, value);
    case FieldType::Logical:
        return logicalValue(table, field, value);
    }
    // Reached only for a FieldType value outside the cases above.
    return invalid(table, field, value);
}

QVariant emptyValue(const FieldDef& field) {
    switch (field.type) {
    case FieldType::Text:
        return QVariant(QStringLiteral(""));
    case FieldType::Number:
        return QVariant(0.0);
    // Short, Long and Logical all share qint64 0, the same value storedValue gives them for empty
    // input.
    default:
        return QVariant(qint64(0));
    }
}

} // namespace db
