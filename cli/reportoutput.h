#pragma once
// reportoutput.h: how report commands of ledgora-cli deliver a laid-out document: to PDF
// (every page) and/or PNG (one page), without a screen, and/or printed on a queue of the
// system's print service, the PDF's pages (report/printqueue.h).
//   --pdf FILE   --png FILE   --page N (1-based, for --png; default 1)   --dpi N (default 150)
//   --printer NAME   --copies N (1 to 99, default 1)
// At least one of --pdf, --png and --printer is required. A file that cannot be written, or
// a print the spooler refuses, is reported through the prompter and the command exits 1.

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "cli/command.h"
#include "core/result.h"
#include "report/document.h"

namespace cli {

struct ReportOutput {
    QString pdf;
    QString png;
    int page = 1;
    int dpi = 150;
    QString printer;
    int copies = 1;
};

struct PrinterTarget {
    QString name;
    int copies = 1;
};
// Takes --printer and --copies; nullopt without --printer, or with `*error` set when one is
// wrong (--copies alone is wrong).
std::optional<PrinterTarget> takePrinterTarget(ArgReader& reader, QString* error);

// Takes the output options out of `reader`; nullopt with `*error` set when they are wrong.
std::optional<ReportOutput> takeReportOutput(ArgReader& reader, QString* error);
// Writes the document; returns the exit code.
int writeReportOutput(Invocation& inv, const report::Document& doc, const ReportOutput& out);

// Reports written by the extension of --out: .pdf (every page), .png (the first page),
// .xlsx (the report's workbook, where it has one), .csv (the printed rows in print order).
// The extension is compared ignoring case; any other is nullopt.
enum class OutputFormat { Pdf, Png, Xlsx, Csv };
std::optional<OutputFormat> outputFormatOf(const QString& path);
// CSV files of the printed rows: report::writeCsvFile (report/csvfile.h).

} // namespace cli
