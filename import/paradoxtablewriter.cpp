// paradoxtablewriter.cpp: keyed Paradox table files written with pxlib.
// Invariants: those of paradoxtablewriter.h, cited by number below.

#include "import/paradoxtablewriter.h"

#include <cstring>

// pxlib's header declares its functions without C linkage.
extern "C" {
#include <paradox.h>
}

#include <QDir>
#include <QFile>

#include "import/fieldmapping.h"
#include "platform/big5.h"

namespace paradox {

// Doc holds the pxlib document and the messages pxlib reports through collectMessage, so an Error
// can quote them. create points pxlib's user data at this Doc, and the writer keeps the Doc behind
// a unique_ptr, so moving the writer leaves that pointer valid.
struct ParadoxTableWriter::Doc {
    pxdoc_t* px = nullptr;
    QString messages;

    // Nulls `px` after freeing it, so an explicit close() followed by the destructor frees the
    // document only once.
    void close() {
        if (px) {
            PX_close(px);
            PX_delete(px);
            px = nullptr;
        }
    }
    ~Doc() { close(); }
};

namespace {

// The user data is the Doc set in create(); each message is trimmed and followed by one space, so
// several messages read as one line of text.
void collectMessage(pxdoc_t* doc, int /*level*/, const char* message, void* /*data*/) {
    if (auto* self = static_cast<ParadoxTableWriter::Doc*>(doc->errorhandler_user_data))
        self->messages += QString::fromLocal8Bit(message).trimmed() + QLatin1Char(' ');
}

// Other is written as Alpha, the same as an Alpha column.
char rawTypeOf(ParadoxType type) {
    switch (type) {
    case ParadoxType::Alpha:
        return pxfAlpha;
    case ParadoxType::Number:
        return pxfNumber;
    case ParadoxType::Short:
        return pxfShort;
    case ParadoxType::Long:
        return pxfLong;
    case ParadoxType::Logical:
        return pxfLogical;
    case ParadoxType::Other:
        break;
    }
    return pxfAlpha;
}

// Number, Short, Long and Logical have fixed byte widths (8, 2, 4, 1); Alpha, and Other through
// the default, take the column's own length.
int lengthOf(const ParadoxColumn& c) {
    switch (c.type) {
    case ParadoxType::Number:
        return 8;
    case ParadoxType::Short:
        return 2;
    case ParadoxType::Long:
        return 4;
    case ParadoxType::Logical:
        return 1;
    default:
        return c.length;
    }
}

// pxlib keeps the pointers it is given until the document goes; the names live in `px`'s
// allocator.
char* pxString(pxdoc_t* px, const QByteArray& bytes) {
    // Copies size() + 1 bytes to take QByteArray's terminating NUL along, so pxlib gets a C
    // string.
    char* s = static_cast<char*>(px->malloc(px, bytes.size() + 1, "field name"));
    std::memcpy(s, bytes.constData(), bytes.size() + 1);
    return s;
}

} // namespace

// Catalogue order is kept, so key fields that come first in the catalogue stay first. Only text
// gets a width here; the other types keep length 0, which lengthOf replaces with their fixed
// width.
QList<ParadoxColumn> columnsOf(const db::TableDef& table) {
    QList<ParadoxColumn> columns;
    for (const db::FieldDef& f : table.fields) {
        ParadoxColumn c;
        c.name = f.name;
        switch (f.type) {
        case db::FieldType::Text:
            c.type = ParadoxType::Alpha;
            c.length = sourceWidth(table, f);
            break;
        case db::FieldType::Number:
            c.type = ParadoxType::Number;
            break;
        case db::FieldType::Short:
            c.type = ParadoxType::Short;
            break;
        case db::FieldType::Long:
            c.type = ParadoxType::Long;
            break;
        case db::FieldType::Logical:
            c.type = ParadoxType::Logical;
            break;
        }
        columns << c;
    }
    return columns;
}

core::Result<ParadoxTableWriter> ParadoxTableWriter::create(const QString& path,
                                                            const QList<ParadoxColumn>& columns,
                                                            int keyFields) {
    // The file is removed first so create() replaces it; when there is no file, the failed remove
    // is ignored.
    QFile::remove(path);
    auto doc = std::make_unique<Doc>();
    doc->px = PX_new();
    if (!doc->px)
        return core::Error{core::ErrorCode::Io, QStringLiteral("%1: pxlib").arg(path)};
    pxdoc_t* px = doc->px;
    // The handler is installed before any allocation or creation call, so messages from those
    // calls reach the Error text.
    px->errorhandler = collectMessage;
    px->errorhandler_user_data = doc.get();
    auto* fields =
        static_cast<pxfield_t*>(px->malloc(px, sizeof(pxfield_t) * columns.size(), "fields"));
    for (int i = 0; i < columns.size(); ++i) {
        fields[i].px_fname = pxString(px, columns[i].name.toLatin1());
        fields[i].px_ftype = rawTypeOf(columns[i].type);
        fields[i].px_flen = lengthOf(columns[i]);
        fields[i].px_fdc = 0;
    }
    // pxfFileTypIndexDB makes a keyed table; on failure the Error carries the messages collected
    // so far.
    if (PX_create_file(px, fields, static_cast<int>(columns.size()),
                       QFile::encodeName(path).constData(), pxfFileTypIndexDB) < 0)
        return core::Error{core::ErrorCode::Io,
                           QStringLiteral("%1: 無法建立 Paradox 表格 %2").arg(path, doc->messages)};
    // The key count lives in the header, which exists only once the file is created.
    if (keyFields > 0)
        PX_set_value(px, "numprimkeys", static_cast<float>(keyFields));
    return ParadoxTableWriter(std::move(doc), columns);
}

ParadoxTableWriter::ParadoxTableWriter(std::unique_ptr<Doc> doc, QList<ParadoxColumn> columns)
    : m_doc(std::move(doc)), m_columns(std::move(columns)) {}
ParadoxTableWriter::ParadoxTableWriter(ParadoxTableWriter&& other) noexcept = default;
ParadoxTableWriter& ParadoxTableWriter::operator=(ParadoxTableWriter&& other) noexcept = default;
ParadoxTableWriter::~ParadoxTableWriter() = default;

void ParadoxTableWriter::close() {
    if (m_doc)
        m_doc->close();
}

// Builds one pxval_t per column, in column order, and hands pxlib an array of pointers to them for
// a single insert.
core::Status ParadoxTableWriter::append(const QVariantMap& row) {
    pxdoc_t* px = m_doc->px;
    const int n = static_cast<int>(m_columns.size());
    QList<pxval_t> values(n);
    QList<pxval_t*> pointers(n);
    // str.val points into these buffers, so they must outlive PX_insert_record below.
    QList<QByteArray> texts(n); // kept alive until the record is written
    for (int i = 0; i < n; ++i) {
        const ParadoxColumn& c = m_columns[i];
        pxval_t& v = values[i];
        // Zeroing the value clears isnull and the unused union members before only the relevant
        // ones are set.
        std::memset(&v, 0, sizeof v);
        v.type = rawTypeOf(c.type);
        pointers[i] = &v;
        QVariant value;
        // Every key is compared without regard to case, and a later match overwrites an earlier
        // one. For example, with keys "NAME" and "Name", QVariantMap's sorted order puts "Name"
        // last, so its value is the one written.
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            if (it.key().compare(c.name, Qt::CaseInsensitive) == 0)
                value = it.value();
        if (!value.isValid() || value.isNull()) {
            v.isnull = 1;
            continue;
        }
        switch (c.type) {
        case ParadoxType::Alpha:
        case ParadoxType::Other: {
            if (value.typeId() == QMetaType::QByteArray) {
                texts[i] = value.toByteArray();
            } else {
                auto big5 = platform::toBig5(value.toString());
                if (!big5)
                    return big5.error().within(c.name);
                texts[i] = *big5;
            }
            // Text longer than the column is cut to its width; for example, 12 bytes in an A10
            // field keep the first 10. Text that ends up empty is written as null.
            texts[i].truncate(c.length);
            v.isnull = texts[i].isEmpty() ? 1 : 0;
            v.value.str.val = texts[i].data();
            v.value.str.len = static_cast<int>(texts[i].size());
            break;
        }
        case ParadoxType::Number:
            v.value.dval = value.toDouble();
            break;
        case ParadoxType::Logical:
            v.value.lval = value.toBool() ? 1 : 0;
            break;
        // Short and Long both land in lval through toLongLong.
        default:
            v.value.lval = value.toLongLong();
            break;
        }
    }
    // Clearing first means a failed insert reports only this record's messages.
    m_doc->messages.clear();
    if (PX_insert_record(px, pointers.data()) < 0)
        return core::Error{core::ErrorCode::Io,
                           QStringLiteral("Paradox 表格寫入失敗 %1").arg(m_doc->messages)};
    return {};
}

core::Status writeTable(const QString& dir, const db::TableDef& table,
                        const QList<QVariantMap>& rows) {
    // The file is named after the table in upper case; a table "acct" becomes <dir>/ACCT.DB.
    const QString path = QDir(dir).filePath(table.name.toUpper() + QStringLiteral(".DB"));
    auto writer = ParadoxTableWriter::create(path, columnsOf(table),
                                             static_cast<int>(table.primaryKey.size()));
    if (!writer)
        return writer.error();
    for (const QVariantMap& row : rows)
        if (auto s = writer->append(row); !s)
            return s.error().within(table.name);
    writer->close();
    return {};
}

} // namespace paradox
