#pragma once
// bookoutput.h: how the book commands of ledgora-cli deliver a report, by the extension of
// --out FILE:
//   .pdf   every page
//   .png   one page (--page N, 1-based, default 1; --dpi N, default 150)
//   .csv   the printed lines in print order (UTF-8 with a byte-order mark, RFC 4180 quoting)
//   .xlsx  the workbook, for the reports that have one
// Refused before anything is read: another extension, and a target inside the signed-in
// company's data directory (the program's own files are never overwritten). A file that
// cannot be written is reported through the prompter and the command exits 1; a CSV is
// written whole or not at all.

#include <functional>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "cli/command.h"
#include "core/result.h"
#include "report/document.h"

namespace cli {

struct BookOutput {
    enum class Kind { Pdf, Png, Csv, Xlsx };
    QString path;
    Kind kind = Kind::Pdf;
    int page = 1;
    int dpi = 150;
};

// Takes --out, --page and --dpi; nullopt with `*error` set when they are wrong.
std::optional<BookOutput> takeBookOutput(ArgReader& reader, bool offersSpreadsheet, QString* error);

// Refuses a target inside `companyDir` (message through the prompter); true when allowed.
bool outputAllowed(Invocation& inv, const BookOutput& out, const QString& companyDir);

// What a book hands over: the document (PDF, PNG), the printed lines (CSV) and, where it
// has one, the writer of its workbook (XLSX).
struct BookResult {
    std::function<core::Result<report::Document>()> document;
    QList<QStringList> printedRows;
    std::function<core::Status(const QString& path)> writeSpreadsheet;
};

// Writes the output; returns the exit code.
int writeBookOutput(Invocation& inv, const BookOutput& out, const BookResult& result);

} // namespace cli
