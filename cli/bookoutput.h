#pragma once
// bookoutput.h: where the book commands of ledgora-cli write, chosen by the extension of
// --out: ".pdf" every page, ".png" one page (--page N from 1, default 1; --dpi N from 10 to
// 1200, default 150), ".csv" the printed lines in print order (a heading line, then one line
// per printed line; UTF-8 with a byte-order mark so that spreadsheet programs read the Chinese
// texts, lines ended by CR LF, fields quoted when they hold a comma, a quote or a line break),
// ".xlsx" the workbook where the book has one. Instead of --out, --printer NAME [--copies N]
// prints the PDF's pages on a queue of the system's print service (report/printqueue.h).
// A target the output-target rule refuses (db/outputtarget.h) is refused before the book is
// made, the signed-in company's directory counted among the protected ones. A file that cannot be
// written is reported through the prompter (exit 1); a CSV is written whole or not at all.

#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "cli/command.h"
#include "cli/signin.h"
#include "core/result.h"
#include "report/csvfile.h"
#include "report/document.h"
#include "report/engine.h"

namespace cli {

enum class BookOutput { Pdf, Png, Csv, Xlsx, Printer };

// The output an --out path asks for; nullopt with `*error` set for another extension (or
// ".xlsx" when the book has no workbook).
std::optional<BookOutput> bookOutputFor(const QString& path, bool workbook, QString* error);
// Refused (ErrorCode::Invalid) when the output-target rule refuses `path`, `companyDir`
// protected too.
core::Status checkOutsideCompany(const QString& path, const QString& companyDir);
// The same check against the signed-in company; the refusal through the prompter.
bool outputAllowed(Invocation& inv, const QString& path);
// The heading line and the lines through report::writeCsvFile (report/csvfile.h).
core::Status writeCsv(const QString& path, const QStringList& headings,
                      const QList<QStringList>& lines);

// The page and resolution of a ".png".
struct PageImage {
    int page = 1;
    int dpi = 150;
};
// Takes --page and --dpi; nullopt with `*error` set when one is wrong.
std::optional<PageImage> takePageImage(ArgReader& reader, QString* error);

// Where a book goes: the --out path, the output its extension asks for and, for ".png", the
// page and resolution; or the printer queue and the number of copies.
struct BookTarget {
    QString path;
    BookOutput output = BookOutput::Pdf;
    PageImage image;
    QString printer;
    int copies = 1;
};

// The target of `path` with --page and --dpi taken from the reader, or of --printer and
// --copies; nullopt when `*error` was already set or is set here.
std::optional<BookTarget> takeBookTarget(ArgReader& reader, const QString& path, bool workbook,
                                         QString* error);

// Signs the invocation in (signIn) and refuses a target inside the company (outputAllowed);
// nullopt with *exitCode set.
std::optional<SignedIn> signInForOutput(Invocation& inv, const QString& path, int* exitCode);

// Books read as they are written: the CSV line by line through `lines`, the PDF page by page
// as the layout is laid out over `data`, the PNG laid out only as far as its page. Either file
// is whole or not written; a printer gets the document laid out whole (the spooler takes one
// file); the failure through the prompter; returns the exit code.
int writeCsvStream(Invocation& inv, const QString& path,
                   const std::function<core::Status(report::CsvWriter&)>& lines);
int writeBookStream(Invocation& inv, const report::Layout& layout, report::DataSource& data,
                    const BookTarget& target, const report::RenderOptions& options = {});

// A book whose every form is at hand: the document (laid out only for PDF and PNG), the
// printed lines for CSV and, where it has one, the writer of its workbook.
struct BookResult {
    std::function<core::Result<report::Document>()> document;
    // Instead of `document`, a book written page by page as it is laid out: its layout and
    // the rows it reads.
    std::function<report::Layout()> layout;
    std::function<std::unique_ptr<report::DataSource>()> rows;
    report::RenderOptions options;
    QStringList csvHeadings;
    QList<QStringList> csvLines;
    std::function<core::Status(const QString& path)> writeSpreadsheet;

    // The CSV lines from a book's printed rows, the first of them the heading line.
    void setPrintedRows(QList<QStringList> rows);
};
// Writes a laid-out book as PDF or PNG, or prints it; the failure through the prompter.
int writeBookDocument(Invocation& inv, const report::Document& doc, const BookTarget& target);
// Writes the form `output` asks for; returns the exit code.
int writeBookOutput(Invocation& inv, const BookTarget& target, const BookResult& result);

} // namespace cli
