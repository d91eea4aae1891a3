#pragma once
// paradoxtable.h: one Paradox table file (<table>.DB) read record by record through pxlib.
// Values come back as stored: text as its raw bytes (the code page is the caller's business),
// numbers as doubles, short and long integers and logicals as integers.
// Invariants:
//   (1) Only one record's values are held at a time: a table of any size is read in constant
//       memory (records are read in ascending order, which pxlib serves block by block).
//   (2) A file pxlib cannot open, or a record it cannot read, is an Error naming the file
//       (and the record, counted from 1); pxlib's own messages go into that Error's text,
//       never to standard error.
//   (3) Trailing blanks and NUL padding of a text value are dropped; an empty field reads
//       as null.
// The writer used by tests and benchmarks: paradoxtablewriter.h.

#include <memory>

#include <QByteArray>
#include <QList>
#include <QString>

#include "core/result.h"

namespace paradox {

// The field types of a Paradox table as this system stores them.
enum class ParadoxType { Alpha, Number, Short, Long, Logical, Other };

struct ParadoxField {
    QString name;
    ParadoxType type = ParadoxType::Other;
    int length = 0;  // bytes in the record (the width of an Alpha field)
    int rawType = 0; // pxlib's type code, for messages
};

struct ParadoxValue {
    bool isNull = true;
    QByteArray text; // Alpha (and any other string type), raw bytes
    double number = 0;
    long integer = 0; // Short, Long, Logical (0 false, 1 true)
};

class ParadoxTable {
public:
    static core::Result<ParadoxTable> open(const QString& path);

    ParadoxTable(ParadoxTable&& other) noexcept;
    ParadoxTable& operator=(ParadoxTable&& other) noexcept;
    ParadoxTable(const ParadoxTable&) = delete;
    ParadoxTable& operator=(const ParadoxTable&) = delete;
    ~ParadoxTable();

    const QString& path() const { return m_path; }
    const QList<ParadoxField>& fields() const { return m_fields; }
    int recordCount() const { return m_records; }
    int keyFieldCount() const { return m_keyFields; }

    // Reads record `index` (0-based) into `values`, one per field (1).
    core::Status read(int index, QList<ParadoxValue>& values);

    struct Doc; // pxlib's document (paradoxtable.cpp)

private:
    ParadoxTable(std::unique_ptr<Doc> doc, QString path);

    std::unique_ptr<Doc> m_doc;
    QString m_path;
    QList<ParadoxField> m_fields;
    int m_records = 0;
    int m_keyFields = 0;
};

QString typeName(int rawType);

} // namespace paradox
