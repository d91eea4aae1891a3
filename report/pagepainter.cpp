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

QRectF toUnits(const QRectF& mm) {
    return QRectF(mm.x() * kUnitsPerMm, mm.y() * kUnitsPerMm, mm.width() * kUnitsPerMm,
                  mm.height() * kUnitsPerMm);
}

QPen penOf(double widthMm) {
    QPen pen(Qt::black, widthMm * kUnitsPerMm);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

} // namespace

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
            painter.drawText(toUnits(item.rect), static_cast<int>(item.align | Qt::TextSingleLine),
                             item.text);
            break;
        case PageItemKind::Line:
            painter.setPen(penOf(item.penMm));
            painter.drawLine(
                QLineF(toUnits(item.rect).topLeft(), toUnits(item.rect).bottomRight()));
            break;
        case PageItemKind::Box:
            painter.setPen(item.penMm > 0 ? penOf(item.penMm) : QPen(Qt::NoPen));
            painter.setBrush(item.fillGray >= 0
                                 ? QBrush(QColor(item.fillGray, item.fillGray, item.fillGray))
                                 : QBrush(Qt::NoBrush));
            painter.drawRect(toUnits(item.rect));
            painter.setBrush(Qt::NoBrush);
            break;
        }
    }
    painter.restore();
}

core::Status writePdf(const Document& doc, const QString& path) {
    return db::writeOutputFile(path, [&](QIODevice& out) -> core::Status {
        QPdfWriter writer(&out);
        writer.setTitle(doc.title);
        writer.setCreator(QStringLiteral("Ledgora"));
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QSizeF(doc.page.pageWidthMm(), doc.page.pageHeightMm()),
                                     QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        QPainter painter;
        if (!painter.begin(&writer))
            return db::outputFailure(path, QStringLiteral("無法產生 PDF"));
        for (int i = 0; i < doc.pageCount(); ++i) {
            if (i > 0)
                writer.newPage();
            paintPage(painter, doc.pages[static_cast<std::size_t>(i)], writer.resolution());
        }
        if (!painter.end())
            return db::outputFailure(path, QStringLiteral("無法產生 PDF"));
        return {};
    });
}

core::Status writePng(const Document& doc, int pageIndex, const QString& path, int dotsPerInch) {
    if (pageIndex < 0 || pageIndex >= doc.pageCount())
        return core::makeError(core::ErrorCode::Invalid,
                               QStringLiteral("報表沒有第 %1 頁").arg(pageIndex + 1));
    const auto pixels = [&](double mm) {
        return static_cast<int>(std::lround(mm / kMmPerInch * dotsPerInch));
    };
    QImage image(pixels(doc.page.pageWidthMm()), pixels(doc.page.pageHeightMm()),
                 QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(std::lround(dotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintPage(painter, doc.pages[static_cast<std::size_t>(pageIndex)], dotsPerInch);
    }
    return db::writeOutputFile(path, [&](QIODevice& out) -> core::Status {
        if (!image.save(&out, "PNG"))
            return db::outputFailure(path, QStringLiteral("無法產生 PNG"));
        return {};
    });
}

} // namespace report
