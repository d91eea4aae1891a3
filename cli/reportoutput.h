#pragma once
// reportoutput.h: how report commands of ledgora-cli deliver a laid-out document: to PDF
// (every page) and/or PNG (one page), without a screen.
//   --pdf FILE   --png FILE   --page N (1-based, for --png; default 1)   --dpi N (default 150)
// At least one of --pdf and --png is required. A file that cannot be written is reported
// through the prompter and the command exits 1.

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
};

// Takes the output options out of `reader`; nullopt with `*error` set when they are wrong.
std::optional<ReportOutput> takeReportOutput(ArgReader& reader, QString* error);
// Writes the document; returns the exit code.
int writeReportOutput(Invocation& inv, const report::Document& doc, const ReportOutput& out);

// Reports written by the extension of --out: .pdf (every page), .png (the first page),
// .xlsx (the report's workbook, where it has one), .csv (the printed rows in print order).
// The extension is compared ignoring case; any other is nullopt.
enum class OutputFormat { Pdf, Png, Xlsx, Csv };
std::optional<OutputFormat> outputFormatOf(const QString& path);
// The rows as CSV in UTF-8, fields quoted where they need it; the file is written whole or
// left as it was (ErrorCode::Io).
core::Status writeCsv(const QString& path, const QList<QStringList>& rows);

} // namespace cli
