#pragma once
// reportwriter.h: the one writer of ledgora-cli's reports. A command hands the forms its
// report has to writeReport(), which writes the one the target (cli/outputoptions.h) asks for:
//   PDF      every page; laid out page by page from `layout` and `rows` where the command
//            gives them (the document is never held whole), else from `document`
//   PNG      page `target.page` at `target.dpi`, laid out only as far as that page
//   printer  the document laid out whole (the spooler takes one file), `copies` times
//   CSV      the printed lines in print order, UTF-8 with a byte-order mark, lines ended by
//            CR LF, fields quoted when they hold a comma, a quote or a line break: `csvRows`
//            (the heading line first), or `csvLines` writing line by line as it reads
//   XLSX     `workbook`
// Every file is whole or not written (an earlier file stays as it was); a failure reaches the
// user through the prompter and writeReport() returns kExitRefused, else kExitOk.
//
//     cli::ReportForms forms;
//     forms.document = [&] { return renderThing(...); };
//     forms.csvRows = [&] { return thingPrintedRows(...); };
//     return cli::writeReport(inv, output->target, forms);

#include <functional>
#include <memory>

#include <QList>
#include <QString>
#include <QStringList>

#include "cli/command.h"
#include "cli/outputoptions.h"
#include "core/result.h"
#include "report/csvfile.h"
#include "report/datasource.h"
#include "report/document.h"
#include "report/engine.h"

namespace cli {

// The forms of one report; each is asked for only when the target wants it, so a command
// fills in what the kinds it accepts (OutputForms) need.
struct ReportForms {
    std::function<core::Result<report::Document>()> document;
    // Instead of `document`: the layout and the rows it reads, laid out as they are written.
    std::function<report::Layout()> layout;
    std::function<std::unique_ptr<report::DataSource>()> rows;
    report::RenderOptions options; // of `layout`
    // Instead of both: pages drawn by the report's own painter into the PDF or PNG `target`.
    std::function<core::Status(const OutputTarget& target)> ownPages;
    std::function<QList<QStringList>()> csvRows;
    std::function<core::Status(report::CsvWriter&)> csvLines; // instead of `csvRows`
    std::function<core::Status(const QString& path)> workbook;
};

int writeReport(Invocation& inv, const OutputTarget& target, const ReportForms& forms);

// A failure through the prompter; kExitRefused.
int refused(Invocation& inv, const core::Error& error);

} // namespace cli
