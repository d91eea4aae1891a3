#pragma once
// csvfile.h: the one CSV writer of the program: rows of texts written as a CSV file (UTF-8
// with a byte-order mark, so that spreadsheet programs read the Chinese texts; CRLF line
// ends; a field with a comma, quote or line break is quoted, quotes doubled). The file is
// written whole or not at all, to a target the output rule allows (db/outputfile.h).
// Commands that print CSV to standard output use csvLine().

#include <functional>

#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/result.h"

namespace report {

// One line of fields, without its line end.
QString csvLine(const QStringList& fields);
QString csvText(const QList<QStringList>& rows);
core::Status writeCsvFile(const QString& path, const QList<QStringList>& rows);

// Lines written one by one as they are made (a book of any length in the memory of one
// line); the byte-order mark first. The caller opens the device and completes it.
class CsvWriter {
public:
    explicit CsvWriter(QIODevice& device);
    void writeLine(const QStringList& fields);
    // False once a write failed.
    bool ok() const { return m_ok; }

private:
    QIODevice& m_device;
    bool m_ok = true;
};

// A CSV file written line by line by `lines`, whole or not at all: the file is replaced only
// when `lines` succeeds and every line was written.
core::Status writeCsvFile(const QString& path,
                          const std::function<core::Status(CsvWriter&)>& lines);

} // namespace report
