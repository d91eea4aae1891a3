#pragma once
// pagepainter.h: draws laid-out pages with QPainter, and writes a document to PDF and a page
// to PNG without a screen (QT_QPA_PLATFORM=offscreen is enough).
// Invariants:
//   (1) Painting only draws the document's items (document.h); it decides no position.
//   (2) One painting routine serves the preview, the printer, PDF and PNG.
// Files are written whole or not at all, to targets the output rule allows (db/outputfile.h).
// Refused: a target the rule refuses (ErrorCode::Invalid), an unwritable path (ErrorCode::Io),
// a page number outside the document (ErrorCode::Invalid). The printer and the preview window live
// in ui/.

#include <memory>

#include <QPainter>
#include <QString>

#include "core/result.h"
#include "report/document.h"
#include "report/engine.h"

class QIODevice;
class QPdfWriter;

namespace report {

// Paints `page` with its top-left corner at the painter's origin, at `dotsPerInch` device
// dots per inch (the painter's own transform, e.g. a zoom, still applies).
void paintPage(QPainter& painter, const Page& page, double dotsPerInch);

// Pages painted into a PDF as they arrive, each dropped once painted, so a book of any
// length is written in the memory of one page. `name` is what a failure names (the file).
//   PdfPageWriter pdf(device, title, setup, path);
//   render(layout, rows, pdf);  ...  core::Status ok = pdf.finish();
class PdfPageWriter : public PageSink {
public:
    PdfPageWriter(QIODevice& device, const QString& title, const PageSetup& setup, QString name);
    ~PdfPageWriter() override;
    void addPage(Page&& page) override;
    // Ends the file; the failure when it could not be started or completed.
    core::Status finish();

private:
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    QString m_name;
    bool m_started = false;
    int m_pages = 0;
};

// Every page into one PDF file, each PDF page the document's page size.
core::Status writePdf(const Document& doc, const QString& path);
core::Status writePdf(const Document& doc, QIODevice& device, const QString& name);
// Lays the report out and writes it page by page (the document is never held whole); the
// data source's or the layout's failure, or the device's.
core::Status writePdf(const Layout& layout, DataSource& data, QIODevice& device,
                      const QString& name, const RenderOptions& options = {});
core::Status writePdf(const Layout& layout, DataSource& data, const QString& path,
                      const RenderOptions& options = {});
// Page `pageIndex` (0-based) as a PNG image on white at `dotsPerInch`.
core::Status writePng(const Document& doc, int pageIndex, const QString& path,
                      int dotsPerInch = 150);
core::Status writePng(const Page& page, const PageSetup& setup, const QString& path,
                      int dotsPerInch = 150);
// Lays out only as far as page `pageIndex` and writes that page.
core::Status writePng(const Layout& layout, DataSource& data, int pageIndex, const QString& path,
                      int dotsPerInch = 150, const RenderOptions& options = {});

} // namespace report
