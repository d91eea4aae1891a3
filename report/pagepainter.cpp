// pagepainter.cpp: QPainter drawing of pages; PDF through QPdfWriter, PNG through QImage.
// Invariants: those of pagepainter.h. Painting runs in units of 1/720 inch with fonts sized
// in the same unit (fontroles.h), so text lands where layout measured it.

#include "report/pagepainter.h"

#include <cmath>

#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QPen>

#include "db/outputfile.h"
#include "report/fontroles.h"

namespace report {
namespace {

// Millimetres to units of 1/720 inch: 25.4 mm becomes 720 units.
QRectF toUnits(const QRectF& mm) {
    return QRectF(mm.x() * kUnitsPerMm, mm.y() * kUnitsPerMm, mm.width() * kUnitsPerMm,
                  mm.height() * kUnitsPerMm);
}

// Pen width in the same units; the flat cap keeps a line from running half a pen width past its
// end points.
QPen penOf(double widthMm) {
    QPen pen(Qt::black, widthMm * kUnitsPerMm);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

} // namespace

// save() and restore() keep the pen, brush, font and scale set here from reaching the caller's
// painter. The scale maps units to device dots: at 1200 dpi each unit is 1200 / 720 ≈ 1.67 dots,
// at 72 dpi 0.1 dot.
void paintPage(QPainter& painter, const Page& page, double dotsPerInch) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.scale(dotsPerInch / kUnitsPerInch, dotsPerInch / kUnitsPerInch);
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItemKind::Text:
            painter.setPen(Qt::black);
            painter.setFont(fontFor(item.font));
            // Qt::TextSingleLine draws the text on one line, treating line breaks as spaces.
            painter.drawText(toUnits(item.rect), static_cast<int>(item.align | Qt::TextSingleLine),
                             item.text);
            break;
        case PageItemKind::Line:
            painter.setPen(penOf(item.penMm));
            // QRectF's topLeft and bottomRight are (x, y) and (x + width, y + height), so a
            // negative width or height keeps the line's direction.
            painter.drawLine(
                QLineF(toUnits(item.rect).topLeft(), toUnits(item.rect).bottomRight()));
            break;
        case PageItemKind::Box:
            // Without a pen a box is only shaded; fillGray is taken as the same level for red,
            // green and blue.
            painter.setPen(item.penMm > 0 ? penOf(item.penMm) : QPen(Qt::NoPen));
            painter.setBrush(item.fillGray >= 0
                                 ? QBrush(QColor(item.fillGray, item.fillGray, item.fillGray))
                                 : QBrush(Qt::NoBrush));
            painter.drawRect(toUnits(item.rect));
            // The brush is reset so a box's fill does not carry over to later drawing within the
            // loop.
            painter.setBrush(Qt::NoBrush);
            break;
        }
    }
    painter.restore();
}

namespace {

core::Status pdfFailure(const QString& name) {
    return db::outputFailure(name, QStringLiteral("無法產生 PDF"));
}

core::Status missingPage(int pageIndex) {
    return core::makeError(core::ErrorCode::Invalid,
                           QStringLiteral("報表沒有第 %1 頁").arg(pageIndex + 1));
}

} // namespace

// The PDF runs at 1200 dpi on a page of the oriented size, matched exactly, with zero margins so
// the painted area is the whole page. m_started records whether the painter began; when it did
// not, addPage does nothing and finish fails.
PdfPageWriter::PdfPageWriter(QIODevice& device, const QString& title, const PageSetup& setup,
                             QString name)
    : m_writer(std::make_unique<QPdfWriter>(&device)), m_name(std::move(name)) {
    m_writer->setTitle(title);
    m_writer->setCreator(QStringLiteral("Ledgora"));
    m_writer->setResolution(1200);
    m_writer->setPageSize(QPageSize(QSizeF(setup.pageWidthMm(), setup.pageHeightMm()),
                                    QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    m_writer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    m_started = m_painter.begin(m_writer.get());
}

// Ends the painter when finish() was never called, as when rendering failed midway.
PdfPageWriter::~PdfPageWriter() {
    if (m_painter.isActive())
        m_painter.end();
}

void PdfPageWriter::addPage(Page&& page) {
    if (!m_started)
        return;
    // QPdfWriter opens with one page, so newPage() runs only before the second and each later
    // page.
    if (m_pages++ > 0)
        m_writer->newPage();
    paintPage(m_painter, page, m_writer->resolution());
}

core::Status PdfPageWriter::finish() {
    // Ending the painter completes the PDF; a painter that never began, or an end() that fails,
    // becomes an output failure naming m_name.
    if (!m_started || !m_painter.end())
        return pdfFailure(m_name);
    return {};
}

core::Status writePdf(const Document& doc, QIODevice& device, const QString& name) {
    PdfPageWriter pdf(device, doc.title, doc.page, name);
    for (const Page& page : doc.pages)
        pdf.addPage(Page(page));
    return pdf.finish();
}

core::Status writePdf(const Document& doc, const QString& path) {
    return db::writeOutputFile(path, [&](QIODevice& out) { return writePdf(doc, out, path); });
}

core::Status writePdf(const Layout& layout, DataSource& data, QIODevice& device,
                      const QString& name, const RenderOptions& options) {
    PdfPageWriter pdf(device, layout.documentTitle, layout.page, name);
    // The writer takes pages one at a time as the sink. On failure the render error is returned
    // without finish(), and the destructor ends the painter.
    if (const core::Result<int> pages = render(layout, data, pdf, options); !pages)
        return pages.error();
    return pdf.finish();
}

core::Status writePdf(const Layout& layout, DataSource& data, const QString& path,
                      const RenderOptions& options) {
    return db::writeOutputFile(
        path, [&](QIODevice& out) { return writePdf(layout, data, out, path, options); });
}

core::Status writePng(const Page& page, const PageSetup& setup, const QString& path,
                      int dotsPerInch) {
    // Pixels round from millimetres: 210 mm at 300 dpi is 2480.3, so 2480. The same 300 dpi gives
    // 300 / 0.0254 ≈ 11811 dots per metre.
    const auto pixels = [&](double mm) {
        return static_cast<int>(std::lround(mm / kMmPerInch * dotsPerInch));
    };
    QImage image(pixels(setup.pageWidthMm()), pixels(setup.pageHeightMm()), QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(std::lround(dotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // The image is filled white first, since the page paints only its items.
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is saved.
        QPainter painter(&image);
        paintPage(painter, page, dotsPerInch);
    }
    return db::writeOutputFile(path, [&](QIODevice& out) -> core::Status {
        if (!image.save(&out, "PNG"))
            return db::outputFailure(path, QStringLiteral("無法產生 PNG"));
        return {};
    });
}

// A page index outside the document gives an Invalid error naming the page as 1-based.
core::Status writePng(const Document& doc, int pageIndex, const QString& path, int dotsPerInch) {
    if (pageIndex < 0 || pageIndex >= doc.pageCount())
        return missingPage(pageIndex);
    return writePng(doc.pages[static_cast<std::size_t>(pageIndex)], doc.page, path, dotsPerInch);
}

core::Status writePng(const Layout& layout, DataSource& data, int pageIndex, const QString& path,
                      int dotsPerInch, const RenderOptions& options) {
    PageCursor cursor(layout, data, options);
    if (core::Status started = cursor.start(); !started)
        return started;
    std::optional<Page> page;
    // next() runs pageIndex + 1 times, so `page` ends as the requested page, or nullopt when the
    // report is shorter. A negative index skips the loop.
    for (int i = 0; i <= pageIndex && pageIndex >= 0; ++i)
        page = cursor.next();
    // A failing data source is reported ahead of a missing page.
    if (!cursor.status())
        return cursor.status();
    if (!page || pageIndex < 0)
        return missingPage(pageIndex);
    return writePng(*page, layout.page, path, dotsPerInch);
}

} // namespace report
