#pragma once
// bookoutput.h: where the book commands of ledgora-cli write, chosen by the extension of
// --out: ".pdf" every page, ".png" the first page, ".csv" the printed lines in print order
// (a heading line, then one line per printed line; UTF-8, fields quoted when they hold a
// comma, a quote or a line break), ".xlsx" the workbook where the book has one.
// A path inside the signed-in company's directory is refused: the company's own files are
// never overwritten by a report.

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "cli/command.h"
#include "core/result.h"
#include "report/document.h"

namespace cli {

enum class BookOutput { Pdf, Png, Csv, Xlsx };

// The output an --out path asks for; nullopt with `*error` set for another extension (or
// ".xlsx" when the book has no workbook).
std::optional<BookOutput> bookOutputFor(const QString& path, bool workbook, QString* error);
// Refused (ErrorCode::Invalid) when `path` lies in `companyDir`.
core::Status checkOutsideCompany(const QString& path, const QString& companyDir);
// One CSV line.
QString csvLine(const QStringList& fields);
core::Status writeCsv(const QString& path, const QStringList& headings,
                      const QList<QStringList>& lines);
// Writes a laid-out book as PDF or PNG (page 1, 150 dpi); the failure through the prompter.
int writeBookDocument(Invocation& inv, const report::Document& doc, BookOutput output,
                      const QString& path);

} // namespace cli
