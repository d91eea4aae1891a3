// paradoxtable.cpp: reading a Paradox table file with pxlib.
// Invariants: those of paradoxtable.h, cited by number below.

#include "import/paradoxtable.h"

// pxlib's header declares its functions without C linkage.
extern "C" {
#include <paradox.h>
}

#include <QFile>

namespace paradox {

namespace {

// Only the five listed kinds get their own type. Dates, currency, memos and the rest become Other,
// even though typeName names some of them.
ParadoxType typeOf(int raw) {
    switch (raw) {
    case pxfAlpha:
        return ParadoxType::Alpha;
    case pxfNumber:
        return ParadoxType::Number;
    case pxfShort:
        return ParadoxType::Short;
    case pxfLong:
        return ParadoxType::Long;
    case pxfLogical:
        return ParadoxType::Logical;
    default:
        return ParadoxType::Other;
    }
}

// Raw types read as a double. isIntegerType's types are read as a long, and every other type is
// read as text bytes.
bool isNumberType(int raw) {
    return raw == pxfNumber || raw == pxfCurrency || raw == pxfTimestamp;
}

bool isIntegerType(int raw) {
    return raw == pxfShort || raw == pxfLong || raw == pxfLogical || raw == pxfDate ||
           raw == pxfTime || raw == pxfAutoInc;
}

} // namespace

// pxlib's document with the messages its error handler collected (2).
struct ParadoxTable::Doc {
    // Owns the pxlib document; the destructor closes and deletes it.
    pxdoc_t* px = nullptr;
    QString messages;

    ~Doc() {
        if (px) {
            PX_close(px);
            PX_delete(px);
        }
    }
};

namespace {

// The user data is the Doc set in open(). Each message is trimmed and followed by a space, so
// several messages join into one line.
void collectMessage(pxdoc_t* doc, int /*level*/, const char* message, void* /*data*/) {
    auto* self = static_cast<ParadoxTable::Doc*>(doc->errorhandler_user_data);
    if (self)
        self->messages += QString::fromLocal8Bit(message).trimmed() + QLatin1Char(' ');
}

core::Error ioError(const QString& text) {
    return core::Error{core::ErrorCode::Io, text};
}

} // namespace

// Renders a raw type as a one-letter code; an unlisted type shows its number, e.g. "type 12".
QString typeName(int raw) {
    switch (raw) {
    case pxfAlpha:
        return QStringLiteral("A");
    case pxfNumber:
        return QStringLiteral("N");
    case pxfShort:
        return QStringLiteral("S");
    case pxfLong:
        return QStringLiteral("I");
    case pxfLogical:
        return QStringLiteral("L");
    case pxfDate:
        return QStringLiteral("D");
    case pxfCurrency:
        return QStringLiteral("$");
    case pxfMemoBLOb:
    case pxfFmtMemoBLOb:
        return QStringLiteral("M");
    default:
        return QStringLiteral("type %1").arg(raw);
    }
}

core::Result<ParadoxTable> ParadoxTable::open(const QString& path) {
    if (!QFile::exists(path))
        return core::Error{core::ErrorCode::NotFound, QStringLiteral("%1 不存在").arg(path)};
    auto doc = std::make_unique<Doc>();
    doc->px = PX_new();
    if (!doc->px)
        return ioError(QStringLiteral("%1: 無法讀取 Paradox 表格").arg(path));
    doc->px->errorhandler = collectMessage;
    // The handler's pointer is the heap Doc. Moving the ParadoxTable moves only the unique_ptr, so
    // the pointer stays valid for the table's life.
    doc->px->errorhandler_user_data = doc.get();
    doc->px->warnings = px_false;
    if (PX_open_file(doc->px, QFile::encodeName(path).constData()) < 0)
        return ioError(QStringLiteral("%1: 無法讀取 Paradox 表格 %2").arg(path, doc->messages));
    // An encrypted table is refused after it has been opened.
    if (doc->px->px_head->px_encryption != 0)
        return ioError(QStringLiteral("%1: 表格有密碼保護").arg(path));
    ParadoxTable table(std::move(doc), path);
    return table;
}

ParadoxTable::ParadoxTable(std::unique_ptr<Doc> doc, QString path)
    : m_doc(std::move(doc)), m_path(std::move(path)) {
    pxdoc_t* px = m_doc->px;
    const int count = PX_get_num_fields(px);
    pxfield_t* fields = PX_get_fields(px);
    for (int i = 0; i < count; ++i) {
        ParadoxField f;
        f.name = QString::fromLatin1(fields[i].px_fname).trimmed();
        f.rawType = static_cast<unsigned char>(fields[i].px_ftype);
        f.type = typeOf(f.rawType);
        f.length = fields[i].px_flen;
        m_fields << f;
    }
    m_records = PX_get_num_records(px);
    // Fields, record count and key-field count are taken once, when the table is built.
    m_keyFields = px->px_head->px_primarykeyfields;
}

ParadoxTable::ParadoxTable(ParadoxTable&& other) noexcept = default;
ParadoxTable& ParadoxTable::operator=(ParadoxTable&& other) noexcept = default;
ParadoxTable::~ParadoxTable() = default;

core::Status ParadoxTable::read(int index, QList<ParadoxValue>& values) {
    pxdoc_t* px = m_doc->px;
    // Cleared so that a failure's message holds only what this record produced.
    m_doc->messages.clear();
    pxval_t** record = PX_retrieve_record(px, index);
    if (!record)
        return ioError(QStringLiteral("%1: 第 %2 筆無法讀取 %3")
                           .arg(m_path)
                           .arg(index + 1)
                           .arg(m_doc->messages));
    // The caller's list is resized to the field count and reused across records.
    values.resize(m_fields.size());
    for (int i = 0; i < m_fields.size(); ++i) {
        pxval_t* v = record[i];
        ParadoxValue& out = values[i];
        // Each value is reset so nothing from the previous record carries over.
        out = ParadoxValue{};
        out.isNull = v->isnull != 0;
        const int raw = m_fields[i].rawType;
        if (isNumberType(raw)) {
            // A null number or integer reads as 0, with isNull still set.
            out.number = out.isNull ? 0 : v->value.dval;
        } else if (isIntegerType(raw)) {
            out.integer = out.isNull ? 0 : v->value.lval;
        } else if (!out.isNull && v->value.str.val) {
            QByteArray bytes(v->value.str.val, v->value.str.len);
            // (3) fixed-width fields are padded with NULs or blanks
            const qsizetype nul = bytes.indexOf('\0');
            if (nul >= 0)
                bytes.truncate(nul);
            while (!bytes.isEmpty() && bytes.back() == ' ')
                bytes.chop(1);
            out.text = bytes;
            // A text holding only padding counts as null. For example, "   " trims to empty and is
            // marked null.
            out.isNull = bytes.isEmpty();
        }
        // pxlib's buffers are released with its own free after copying: each text buffer, then
        // each value, then the record array.
        if (!isNumberType(raw) && !isIntegerType(raw) && v->value.str.val)
            px->free(px, v->value.str.val);
        px->free(px, v);
    }
    px->free(px, record);
    return {};
}

} // namespace paradox
