// dashboardprint.cpp: the charts painted into a PDF or a PNG (contract in dashboardprint.h).
// Invariant: (1) each chart is laid out at the size it is drawn at, in a scene of its own,
// before it is painted; nothing of a chart outlives the function that draws it.

#include "dashboard/ui/dashboardprint.h"

#include <memory>

#include <QBuffer>
#include <QChart>
#include <QGraphicsScene>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "dashboard/dashboard.h"
#include "dashboard/ui/dashboardcharts.h"
#include "db/outputfile.h"
#include "platform/fonts.h"

namespace dashboard::ui {

namespace {

// Draws the dashboard charts off screen through a QPainter, page by page into a PDF or all
// together into one PNG. paintChart builds each chart without hooks, so it has no tooltips or
// clicks. It lays the chart out in a temporary scene at the target size and renders that scene
// into the target rectangle. Both writers hand their output to db::writeOutputFile as a callback
// that writes to a QIODevice and returns a Status.
const QString kFace = QStringLiteral("細明體");

// (1)
void paintChart(QPainter& painter, ChartKind kind, const Dashboard& d,
                const shell::CompanySettings& settings, const QRectF& target) {
    // The scene lives on the stack and deletes the chart it holds when the function returns.
    QGraphicsScene scene;
    QChart* chart = makeChart(kind, d, settings);
    scene.addItem(chart); // the scene owns it now
    // The geometry and the scene rectangle both use the target size, so render maps the chart one
    // to one onto the target.
    chart->setGeometry(QRectF(QPointF(0, 0), target.size()));
    scene.setSceneRect(QRectF(QPointF(0, 0), target.size()));
    scene.render(&painter, target, scene.sceneRect());
}

void paintHeading(QPainter& painter, const QString& heading, const QRectF& box, int pointSize) {
    painter.setFont(platform::fontFor(kFace, pointSize, true));
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, heading);
}

} // namespace

core::Status writeDashboardPdf(const Dashboard& d, const shell::CompanySettings& settings,
                               const QString& heading, const QString& path) {
    return db::writeOutputFile(path, [&](QIODevice& out) -> core::Status {
        QPdfWriter pdf(&out);
        pdf.setTitle(heading);
        pdf.setCreator(QStringLiteral("Ledgora"));
        pdf.setResolution(150);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&pdf))
            return db::outputFailure(path, QStringLiteral("PDF"));
        // The printable area inside the 10 mm margins, in pixels at 150 dpi. The heading takes 60
        // pixels, and the chart starts 10 pixels below it and fills the rest.
        const QRectF page = pdf.pageLayout().paintRectPixels(pdf.resolution());
        const QRectF headingBox(0, 0, page.width(), 60);
        const QRectF chartBox(0, 70, page.width(), page.height() - 70);
        bool first = true;
        // One page per chart in kChartKinds order; a new page is started only before the second
        // and later charts, so no blank page leads or trails.
        for (ChartKind kind : kChartKinds) {
            if (!first)
                pdf.newPage();
            first = false;
            paintHeading(painter, heading, headingBox, 14);
            paintChart(painter, kind, d, settings, chartBox);
        }
        painter.end();
        return {};
    });
}

core::Status writeDashboardPng(const Dashboard& d, const shell::CompanySettings& settings,
                               const QString& heading, const QString& path) {
    constexpr int kWidth = 1800, kHeading = 70, kTop = 620, kRow = 560;
    // The height is 70 + 620 + 2 × 560 = 1810 pixels: the heading, the income chart and two grid
    // rows.
    QImage image(kWidth, kHeading + kTop + 2 * kRow, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in this block, so painting has ended before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paintHeading(painter, heading, QRectF(0, 0, kWidth, kHeading), 18);
        paintChart(painter, ChartKind::Income, d, settings, QRectF(0, kHeading, kWidth, kTop));
        const ChartKind grid[] = {ChartKind::Cash, ChartKind::Receivables, ChartKind::TopExpenses,
                                  ChartKind::CurrentMonth};
        // i % 2 picks the column and i / 2 the row. For example, i = 3 (CurrentMonth) goes at x
        // 900, y 70 + 620 + 560 = 1250, 900 by 560 pixels.
        for (int i = 0; i < 4; ++i)
            paintChart(
                painter, grid[i], d, settings,
                QRectF((i % 2) * kWidth / 2, kHeading + kTop + (i / 2) * kRow, kWidth / 2, kRow));
    }
    return db::writeOutputFile(path, [&](QIODevice& out) -> core::Status {
        if (!image.save(&out, "PNG"))
            return db::outputFailure(path, QStringLiteral("PNG"));
        return {};
    });
}

} // namespace dashboard::ui
