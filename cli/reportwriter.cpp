// reportwriter.cpp: the writer of every report command (contract in reportwriter.h).

#include "cli/reportwriter.h"

#include "report/pagepainter.h"
#include "report/printqueue.h"

namespace cli {

namespace {

// The PNG page index is target.page minus one. Every kind other than Png and Printer, including
// Pdf, falls to writePdf.
core::Status writeDocument(const OutputTarget& target, const report::Document& doc) {
    switch (target.kind) {
    case OutputKind::Png:
        return report::writePng(doc, target.page - 1, target.path, target.dpi);
    case OutputKind::Printer:
        return report::printOnQueue(doc, target.printer, target.copies);
    default:
        return report::writePdf(doc, target.path);
    }
}

// ownPages wins over layout, and layout wins over document.
core::Status writePages(const OutputTarget& target, const ReportForms& forms) {
    if (forms.ownPages)
        return forms.ownPages(target);
    // For a file, the layout and rows are written as they are laid out, never rendered whole.
    if (forms.layout && target.kind != OutputKind::Printer) {
        const report::Layout layout = forms.layout();
        const std::unique_ptr<report::DataSource> rows = forms.rows();
        return target.kind == OutputKind::Png
                   ? report::writePng(layout, *rows, target.page - 1, target.path, target.dpi,
                                      forms.options)
                   : report::writePdf(layout, *rows, target.path, forms.options);
    }
    if (forms.layout) {
        // For a printer, the whole document is rendered first from the rows. The rows stay alive
        // until render returns.
        const std::unique_ptr<report::DataSource> rows = forms.rows();
        const core::Result<report::Document> doc =
            report::render(forms.layout(), *rows, forms.options);
        // A failed render becomes a Status that carries its error, and nothing is written.
        return doc ? writeDocument(target, *doc) : core::Status(doc.error());
    }
    const core::Result<report::Document> doc = forms.document();
    return doc ? writeDocument(target, *doc) : core::Status(doc.error());
}

// CSV uses csvLines when it is set, else csvRows. XLSX calls workbook with the target path, and
// every other kind goes through writePages.
core::Status write(const OutputTarget& target, const ReportForms& forms) {
    switch (target.kind) {
    case OutputKind::Csv:
        return forms.csvLines ? report::writeCsvFile(target.path, forms.csvLines)
                              : report::writeCsvFile(target.path, forms.csvRows());
    case OutputKind::Xlsx:
        return forms.workbook(target.path);
    default:
        return writePages(target, forms);
    }
}

} // namespace

int refused(Invocation& inv, const core::Error& error) {
    inv.prompter.error(error.detail);
    return kExitRefused;
}

// The exit code is kExitOk, or kExitRefused after the failure's detail has gone to the prompter.
int writeReport(Invocation& inv, const OutputTarget& target, const ReportForms& forms) {
    const core::Status written = write(target, forms);
    return written ? kExitOk : refused(inv, written.error());
}

} // namespace cli
