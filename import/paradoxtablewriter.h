#pragma once
// paradoxtablewriter.h: writing a table of this system's layout (db/catalogue.h) as a keyed
// Paradox table file with pxlib, text in Big5. Tests write their fixtures with it and the
// import benchmark its source company; the import itself only reads (paradoxtable.h).
// Invariants:
//   (1) The file's fields are the catalogue's, in order: A<width> for text (the source's
//       width, import/fieldmapping.h), N for numbers,
//       S for short and I for long integers, L for logicals; the key fields come first
//       in the catalogue, so they are the file's primary key fields.
//   (2) Text is converted to Big5 through platform/big5.h; a character Big5 cannot hold is
//       refused (ErrorCode::NotBig5). Raw bytes can be written as they are (crafted tables).
//   (3) Records are appended as given; no key order or uniqueness is enforced (a fixture may
//       hold a duplicate key on purpose).

#include <memory>

#include <QList>
#include <QString>
#include <QVariantMap>

#include "core/result.h"
#include "db/catalogue.h"
#include "import/paradoxtable.h"

namespace paradox {

struct ParadoxColumn {
    QString name;
    ParadoxType type = ParadoxType::Alpha;
    int length = 0; // width of an Alpha field
};

// (1) The Paradox layout of a catalogue table.
QList<ParadoxColumn> columnsOf(const db::TableDef& table);

class ParadoxTableWriter {
public:
    // Creates (replaces) the file at `path`; `keyFields` leading columns form the key.
    static core::Result<ParadoxTableWriter>
    create(const QString& path, const QList<ParadoxColumn>& columns, int keyFields);
    ParadoxTableWriter(ParadoxTableWriter&& other) noexcept;
    ParadoxTableWriter& operator=(ParadoxTableWriter&& other) noexcept;
    ~ParadoxTableWriter();

    // One record; values by column name (any letter case), missing ones null. Text values
    // are QStrings (converted, 2) or QByteArrays (written as they are).
    core::Status append(const QVariantMap& row);
    // Closes the file; the destructor does it too.
    void close();

    struct Doc;

private:
    ParadoxTableWriter(std::unique_ptr<Doc> doc, QList<ParadoxColumn> columns);
    std::unique_ptr<Doc> m_doc;
    QList<ParadoxColumn> m_columns;
};

// Writes `rows` of `table` into `dir`/<TABLE>.DB (the name in upper case, as the desktop
// engine names its files).
core::Status writeTable(const QString& dir, const db::TableDef& table,
                        const QList<QVariantMap>& rows);

} // namespace paradox
