// reportoutput.cpp: PDF and PNG delivery of report commands (contract in reportoutput.h).

#include "cli/reportoutput.h"

#include "report/pagepainter.h"
#include "report/printqueue.h"

namespace cli {

// Both options are taken from the reader before anything is checked, so they are consumed even
// when the call fails. Without --printer it returns nullopt and sets the error only when --copies
// came alone, so a caller tells "no printer" from "wrong printer" by the error text.
std::optional<PrinterTarget> takePrinterTarget(ArgReader& reader, QString* error) {
    const auto name = reader.take(QStringLiteral("--printer"));
    const auto copies = reader.take(QStringLiteral("--copies"));
    if (!name) {
        if (copies)
            *error = QStringLiteral("--copies goes with --printer NAME");
        return std::nullopt;
    }
    // Copies start at 1, and `ok` stays true when --copies is absent, so a bare --printer passes
    // the range check below.
    PrinterTarget target{name->trimmed(), 1};
    if (!report::isQueueName(target.name)) {
        *error = QStringLiteral("--printer wants the name of a print queue");
        return std::nullopt;
    }
    bool ok = true;
    if (copies)
        target.copies = copies->toInt(&ok);
    // A non-number such as "--copies two" fails through `ok`, and "--copies 0" fails the lower
    // bound.
    if (!ok || target.copies < 1 || target.copies > report::kMaxCopies) {
        *error = QStringLiteral("--copies wants 1 to %1").arg(report::kMaxCopies);
        return std::nullopt;
    }
    return target;
}

std::optional<ReportOutput> takeReportOutput(ArgReader& reader, QString* error) {
    ReportOutput out;
    // The error must be empty on entry: a nullopt from takePrinterTarget means "no printer" only
    // while the error stays empty.
    if (const auto printer = takePrinterTarget(reader, error)) {
        out.printer = printer->name;
        out.copies = printer->copies;
    }
    if (!error->isEmpty())
        return std::nullopt;
    out.pdf = reader.take(QStringLiteral("--pdf")).value_or(QString());
    out.png = reader.take(QStringLiteral("--png")).value_or(QString());
    bool ok = true;
    // `ok` is shared by --page and --dpi; the page check returns on a false `ok`, so it is still
    // true when --dpi is read.
    if (const auto page = reader.take(QStringLiteral("--page")))
        out.page = page->toInt(&ok);
    if (!ok || out.page < 1) {
        *error = QStringLiteral("--page wants a page number from 1");
        return std::nullopt;
    }
    if (const auto dpi = reader.take(QStringLiteral("--dpi")))
        out.dpi = dpi->toInt(&ok);
    if (!ok || out.dpi < 10 || out.dpi > 1200) {
        *error = QStringLiteral("--dpi wants 10 to 1200");
        return std::nullopt;
    }
    // At least one destination is required; --png alone with --page 3 passes.
    if (out.pdf.isEmpty() && out.png.isEmpty() && out.printer.isEmpty()) {
        *error = QStringLiteral("--pdf FILE, --png FILE or --printer NAME wanted");
        return std::nullopt;
    }
    return out;
}

// Destinations are written in order PDF, PNG, printer. Each later step runs only while `written`
// tests true, so the first failure skips the rest and its detail goes to the prompter.
int writeReportOutput(Invocation& inv, const report::Document& doc, const ReportOutput& out) {
    core::Status written;
    if (!out.pdf.isEmpty())
        written = report::writePdf(doc, out.pdf);
    if (written && !out.png.isEmpty())
        written = report::writePng(doc, out.page - 1, out.png, out.dpi);
    if (written && !out.printer.isEmpty())
        written = report::printOnQueue(doc, out.printer, out.copies);
    if (!written) {
        inv.prompter.error(written.error().detail);
        return kExitRefused;
    }
    return kExitOk;
}

// Only the last extension counts, ignoring case: "Q1.PDF" gives Pdf, and "q1.pdf.csv" gives Csv.
std::optional<OutputFormat> outputFormatOf(const QString& path) {
    const QString lower = path.toLower();
    if (lower.endsWith(u".pdf"))
        return OutputFormat::Pdf;
    if (lower.endsWith(u".png"))
        return OutputFormat::Png;
    if (lower.endsWith(u".xlsx"))
        return OutputFormat::Xlsx;
    if (lower.endsWith(u".csv"))
        return OutputFormat::Csv;
    return std::nullopt;
}

} // namespace cli
