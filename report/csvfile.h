#pragma once
// csvfile.h: the one CSV writer of the program: rows of texts written as a CSV file (UTF-8
// with a byte-order mark, so that spreadsheet programs read the Chinese texts; CRLF line
// ends; a field with a comma, quote or line break is quoted, quotes doubled). The file is
// written whole or not at all, to a target the output rule allows (db/outputfile.h).
// Commands that print CSV to standard output use csvLine().

#include <QList>
#include <QString>
#include <QStringList>

#include "core/result.h"

namespace report {

// One line of fields, without its line end.
QString csvLine(const QStringList& fields);
QString csvText(const QList<QStringList>& rows);
core::Status writeCsvFile(const QString& path, const QList<QStringList>& rows);

} // namespace report
