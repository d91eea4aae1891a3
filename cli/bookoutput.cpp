// bookoutput.cpp: the output files of the book commands (contract in bookoutput.h).

#include "cli/bookoutput.h"

#include <QFileInfo>

#include "cli/reportoutput.h"
#include "db/outputtarget.h"
#include "db/serveraddress.h"
#include "report/csvfile.h"
#include "report/pagepainter.h"
#include "report/printqueue.h"
#include "shell/cliprompter.h"

namespace cli {

namespace {

// Reports the status's error detail through the prompter and returns exit code 1, so callers can
// write `ok ? kExitOk : refused(inv, status)`; it reads `status.error()`, so it is only called
// with a failed status.
int refused(Invocation& inv, const core::Status& status) {
    inv.prompter.error(status.error().detail);
    return kExitRefused;
}

} // namespace

std::optional<BookOutput> bookOutputFor(const QString& path, bool workbook, QString* error) {
    // The suffix is lowercased, so "Book.PDF" gives Pdf; a path with no extension gives an empty
    // suffix and ends in the error below.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"pdf")
        return BookOutput::Pdf;
    if (suffix == u"png")
        return BookOutput::Png;
    if (suffix == u"csv")
        return BookOutput::Csv;
    // ".xlsx" counts only for a book with a workbook; otherwise it falls through to the message
    // that leaves xlsx out.
    if (suffix == u"xlsx" && workbook)
        return BookOutput::Xlsx;
    *error = workbook ? QStringLiteral("--out wants FILE.pdf, FILE.png, FILE.csv or FILE.xlsx")
                      : QStringLiteral("--out wants FILE.pdf, FILE.png or FILE.csv");
    return std::nullopt;
}

core::Status checkOutsideCompany(const QString& path, const QString& companyDir) {
    // An empty path is a printer target: there is no file to check, so the default (successful)
    // Status is returned.
    if (path.isEmpty()) // no file: a printer
        return {};
    db::ProtectedPlaces places = db::protectedPlaces();
    // The company directory is protected only when it is a folder; a server address has no folder
    // to guard.
    if (!companyDir.isEmpty() && !db::isServerAddress(companyDir))
        places.folders << companyDir;
    return db::checkOutputTarget(path, places);
}

bool outputAllowed(Invocation& inv, const QString& path) {
    const core::Status outside = checkOutsideCompany(path, inv.session.CurrentCompanyDir);
    // The exit code from refused is discarded here; the caller gets only the bool.
    if (!outside)
        refused(inv, outside);
    return bool(outside);
}

core::Status writeCsv(const QString& path, const QStringList& headings,
                      const QList<QStringList>& lines) {
    // The headings become the first row, so a single writeCsvFile call writes the heading line and
    // then the lines.
    return report::writeCsvFile(path, QList<QStringList>{headings} + lines);
}

std::optional<PageImage> takePageImage(ArgReader& reader, QString* error) {
    PageImage image;
    // `ok` starts true so that an absent option passes; toInt clears it on text that is not a
    // number. For example, "--page x" fails on `ok`, and "--page 0" fails on `page < 1`.
    bool ok = true;
    if (const auto page = reader.take(QStringLiteral("--page")))
        image.page = page->toInt(&ok);
    if (!ok || image.page < 1) {
        *error = QStringLiteral("--page wants a page number from 1");
        return std::nullopt;
    }
    // `ok` is reused; it is still true here because the page check above returned otherwise.
    if (const auto dpi = reader.take(QStringLiteral("--dpi")))
        image.dpi = dpi->toInt(&ok);
    // Both ends are allowed: 10 and 1200 pass, while 9 and 1201 are refused.
    if (!ok || image.dpi < 10 || image.dpi > 1200) {
        *error = QStringLiteral("--dpi wants 10 to 1200");
        return std::nullopt;
    }
    return image;
}

int writeBookDocument(Invocation& inv, const report::Document& doc, const BookTarget& target) {
    core::Status written;
    switch (target.output) {
    case BookOutput::Png:
        // --page counts from 1 but writePng takes an index, so page 1 becomes index 0.
        written = report::writePng(doc, target.image.page - 1, target.path, target.image.dpi);
        break;
    case BookOutput::Printer:
        written = report::printOnQueue(doc, target.printer, target.copies);
        break;
    // Every output other than Png and Printer is written as PDF; writeBookOutput handles Csv and
    // Xlsx before it calls here.
    default:
        written = report::writePdf(doc, target.path);
    }
    return written ? kExitOk : refused(inv, written);
}

int writeCsvStream(Invocation& inv, const QString& path,
                   const std::function<core::Status(report::CsvWriter&)>& lines) {
    const core::Status written = report::writeCsvFile(path, lines);
    return written ? kExitOk : refused(inv, written);
}

int writeBookStream(Invocation& inv, const report::Layout& layout, report::DataSource& data,
                    const BookTarget& target, const report::RenderOptions& options) {
    // A printer gets the whole document laid out first and then goes through writeBookDocument.
    if (target.output == BookOutput::Printer) {
        const core::Result<report::Document> doc = report::render(layout, data, options);
        return doc ? writeBookDocument(inv, *doc, target) : refused(inv, doc.error());
    }
    if (target.output == BookOutput::Png) {
        const core::Status written = report::writePng(layout, data, target.image.page - 1,
                                                      target.path, target.image.dpi, options);
        return written ? kExitOk : refused(inv, written);
    }
    const core::Status written = report::writePdf(layout, data, target.path, options);
    return written ? kExitOk : refused(inv, written);
}

std::optional<BookTarget> takeBookTarget(ArgReader& reader, const QString& path, bool workbook,
                                         QString* error) {
    // takePrinterTarget may return nullopt with no error when --printer is absent, so `*error` is
    // checked before `printer`. An error already set on entry also ends here.
    const std::optional<PrinterTarget> printer = takePrinterTarget(reader, error);
    if (!error->isEmpty())
        return std::nullopt;
    if (printer) {
        if (!path.isEmpty()) {
            *error = QStringLiteral("--out and --printer exclude each other");
            return std::nullopt;
        }
        // A printer target has no path and a default PageImage; the copies come from --copies.
        return BookTarget{{}, BookOutput::Printer, {}, printer->name, printer->copies};
    }
    if (path.isEmpty()) {
        *error = QStringLiteral("--out FILE or --printer NAME is required");
        return std::nullopt;
    }
    const std::optional<BookOutput> output = bookOutputFor(path, workbook, error);
    if (!output)
        return std::nullopt;
    // --page and --dpi are taken and checked for every file target, not only for ".png".
    const std::optional<PageImage> image = takePageImage(reader, error);
    if (!image)
        return std::nullopt;
    return BookTarget{path, *output, *image, {}, 1};
}

std::optional<SignedIn> signInForOutput(Invocation& inv, const QString& path, int* exitCode) {
    // The target is checked only after signIn succeeds. A refused target sets exit code 1 and
    // returns nullopt instead of the sign-in.
    std::optional<SignedIn> signedIn = signIn(inv, exitCode);
    if (signedIn && !outputAllowed(inv, path)) {
        *exitCode = kExitRefused;
        return std::nullopt;
    }
    return signedIn;
}

void BookResult::setPrintedRows(QList<QStringList> rows) {
    // The emptiness check guards takeFirst; with no rows, both the headings and the lines are
    // empty.
    csvHeadings = rows.isEmpty() ? QStringList() : rows.takeFirst();
    csvLines = std::move(rows);
}

int writeBookOutput(Invocation& inv, const BookTarget& target, const BookResult& result) {
    // CSV and XLSX are written from the prepared lines or the workbook writer, and never lay out a
    // document. Xlsx reaches here only when takeBookTarget was told the book has a workbook.
    if (target.output == BookOutput::Csv || target.output == BookOutput::Xlsx) {
        const core::Status written =
            target.output == BookOutput::Csv
                ? writeCsv(target.path, result.csvHeadings, result.csvLines)
                : result.writeSpreadsheet(target.path);
        return written ? kExitOk : refused(inv, written);
    }
    if (result.layout) {
        // rows() builds a fresh data source, owned here until the streamed write returns.
        const std::unique_ptr<report::DataSource> rows = result.rows();
        return writeBookStream(inv, result.layout(), *rows, target, result.options);
    }
    // Without a layout, `document` lays the whole book out before it is written.
    const core::Result<report::Document> doc = result.document();
    return doc ? writeBookDocument(inv, *doc, target) : refused(inv, doc.error());
}

} // namespace cli
