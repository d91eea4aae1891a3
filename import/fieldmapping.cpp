// fieldmapping.cpp: field matching and value checks of the import.
// Invariants: those of fieldmapping.h, cited by number below.

#include "import/fieldmapping.h"

#include <QDate>

#include "platform/big5.h"

namespace paradox {

namespace {

// Text fields must match on both type and width; the other types match on type alone, so a Number
// field's width is never compared. A catalogue type outside the switch counts as a mismatch.
bool sameLayout(const db::TableDef& table, const db::FieldDef& f, const ParadoxField& p) {
    switch (f.type) {
    case db::FieldType::Text:
        return p.type == ParadoxType::Alpha && p.length == sourceWidth(table, f);
    case db::FieldType::Number:
        return p.type == ParadoxType::Number;
    case db::FieldType::Short:
        return p.type == ParadoxType::Short;
    case db::FieldType::Long:
        return p.type == ParadoxType::Long;
    case db::FieldType::Logical:
        return p.type == ParadoxType::Logical;
    }
    return false;
}

// Gives the catalogue side of a layout problem in the file's notation, e.g. a Text field of width
// 10 reads "A10", so both sides of the message can be read against each other.
QString layoutText(const db::TableDef& table, const db::FieldDef& f) {
    switch (f.type) {
    case db::FieldType::Text:
        return QStringLiteral("A%1").arg(sourceWidth(table, f));
    case db::FieldType::Number:
        return QStringLiteral("N");
    case db::FieldType::Short:
        return QStringLiteral("S");
    case db::FieldType::Long:
        return QStringLiteral("I");
    case db::FieldType::Logical:
        return QStringLiteral("L");
    }
    return {};
}

// Only Alpha fields show their width; every other type shows its raw type name.
QString layoutText(const ParadoxField& p) {
    return p.type == ParadoxType::Alpha ? QStringLiteral("A%1").arg(p.length) : typeName(p.rawType);
}

// Pure ASCII bytes read the same in Latin-1 and Big5, so rowOf converts them directly and sends
// only text holding a byte of 0x80 or above through the Big5 decoder.
bool isAscii(const QByteArray& bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The length and digit checks come before the calendar check, so text with signs or blanks is
// rejected. The calendar check rejects a day that does not exist, e.g. "20240230".
bool isRealDate(const QString& text) {
    if (text.size() != 8)
        return false;
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid();
}

} // namespace

// The table name is compared with case; the field name is compared without it, so "pswd" in User
// also gets width 10.
int sourceWidth(const db::TableDef& table, const db::FieldDef& f) {
    if (table.name == QLatin1String("User") &&
        f.name.compare(QLatin1String("PsWd"), Qt::CaseInsensitive) == 0)
        return 10;
    return f.width;
}

// Matching ignores case, as field matching does (invariant 1).
bool isDateField(const QString& name) {
    static const QStringList kDates{
        QStringLiteral("notedate"), QStringLiteral("cdate"),  QStringLiteral("udate"),
        QStringLiteral("inday"),    QStringLiteral("outday"), QStringLiteral("aoday"),
        QStringLiteral("star"),
    };
    return kDates.contains(name, Qt::CaseInsensitive);
}

FieldMapping mapFields(const db::TableDef& table, const QList<ParadoxField>& fields) {
    FieldMapping m;
    m.table = &table;
    // Builds sourceOf in catalogue order, one entry per catalogue field. For example, catalogue
    // [A, B, C] against file [c, a] gives [1, -1, 0].
    for (const db::FieldDef& f : table.fields) {
        int found = -1;
        // The loop does not stop at the first hit, so if two file fields differ only in case, the
        // later one is used.
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].name.compare(f.name, Qt::CaseInsensitive) == 0)
                found = i;
        m.sourceOf << found;
        // A layout problem is recorded but the field stays mapped. Only a field present in the
        // file is checked, because an absent one takes the default.
        if (found >= 0 && !sameLayout(table, f, fields[found]))
            m.layout << ImportProblem{table.name, 0, f.name,
                                      QStringLiteral("型態 %1 與資料表定義 %2 不符")
                                          .arg(layoutText(fields[found]), layoutText(table, f))};
    }
    for (const ParadoxField& p : fields)
        if (!table.field(p.name))
            m.unknownFields << p.name;
    // keySources follows the order of table.primaryKey. An entry is -1 when the key is not a
    // catalogue field or the file lacks it.
    for (const QString& key : table.primaryKey) {
        int source = -1;
        for (int i = 0; i < table.fields.size(); ++i)
            if (table.fields[i].name.compare(key, Qt::CaseInsensitive) == 0)
                source = m.sourceOf[i];
        m.keySources << source;
    }
    return m;
}

QVariantMap rowOf(const FieldMapping& mapping, const QList<ParadoxValue>& values, int record,
                  ImportProblems& problems) {
    const db::TableDef& table = *mapping.table;
    QVariantMap row;
    // Every catalogue field is visited, so one bad field does not stop the record's other checks
    // (invariant 3).
    for (int i = 0; i < table.fields.size(); ++i) {
        const db::FieldDef& f = table.fields[i];
        const int source = mapping.sourceOf[i];
        // v is null when the file has no such field. The branches below then store the storage
        // default.
        const ParadoxValue* v = source >= 0 ? &values[source] : nullptr;
        auto problem = [&](const QString& text) {
            problems << ImportProblem{table.name, record, f.name, text};
        };
        switch (f.type) {
        case db::FieldType::Text: {
            QString text;
            if (v && !v->isNull) {
                if (isAscii(v->text)) {
                    text = QString::fromLatin1(v->text);
                } else if (auto decoded = platform::fromBig5(v->text)) {
                    text = *decoded;
                } else {
                    // The problem shows the raw bytes as hex. The continue skips the insert, so
                    // this field is left out of the row altogether.
                    problem(QStringLiteral("不是有效的 Big5 文字 (%1)")
                                .arg(QString::fromLatin1(v->text.toHex(' '))));
                    continue;
                }
            }
            // trimmed() makes a value of only blanks count as missing. The else means a missing
            // required date reports only the missing value. The date check runs only on non-empty
            // text.
            if (f.required && text.trimmed().isEmpty())
                problem(QStringLiteral("必填欄位沒有資料"));
            else if (!text.isEmpty() && isDateField(f.name) && !isRealDate(text))
                problem(QStringLiteral("%1 不是有效的日期 (yyyymmdd)").arg(text));
            row.insert(f.name, text);
            break;
        }
        case db::FieldType::Number:
            // No required check is made here. An absent field stores 0.0.
            row.insert(f.name, v ? v->number : 0.0);
            break;
        case db::FieldType::Short:
        case db::FieldType::Long:
            // A null or absent value is reported but still stored, as the value's integer or as 0.
            if (f.required && (!v || v->isNull))
                problem(QStringLiteral("必填欄位沒有資料"));
            row.insert(f.name, v ? qlonglong(v->integer) : 0LL);
            break;
        case db::FieldType::Logical:
            // The value is true only when the field is present and its integer is non-zero.
            row.insert(f.name, v && v->integer != 0);
            break;
        }
    }
    return row;
}

QByteArray keyOf(const FieldMapping& mapping, const QList<ParadoxValue>& values, int fields) {
    QByteArray key;
    // A negative count means all key fields. A larger count is capped by the loop below.
    const int count = fields < 0 ? int(mapping.keySources.size()) : fields;
    for (int i = 0; i < count && i < mapping.keySources.size(); ++i) {
        const int source = mapping.keySources[i];
        if (source >= 0) {
            const ParadoxValue& v = values[source];
            // A non-null value with no text is numeric. Its integer and its number (17 significant
            // digits) are joined so that either kind of field yields distinct keys.
            if (v.text.isEmpty() && !v.isNull)
                key += QByteArray::number(v.integer) + QByteArray::number(v.number, 'g', 17);
            else
                key += v.text;
        }
        // The tab is added even for a key field the file lacks, so each field keeps its position
        // and prefixes of different lengths stay apart.
        key += '\t';
    }
    return key;
}

} // namespace paradox
