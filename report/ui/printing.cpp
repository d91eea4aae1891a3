// printing.cpp: printer output of a document.
// Invariant: the printer paints with paintPage() at its own resolution, origin at the
// paper's corner (full page), so printed positions equal the document's millimetres.

#include "report/ui/printing.h"

#include <algorithm>

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>

#include "report/pagepainter.h"

namespace report {

void preparePrinter(QPrinter& printer, const Document& doc) {
    printer.setFullPage(true);
    printer.setDocName(doc.title);
    const QSizeF size(doc.page.pageWidthMm(), doc.page.pageHeightMm());
    const bool landscape = size.width() > size.height();
    printer.setPageLayout(
        QPageLayout(QPageSize(landscape ? size.transposed() : size, QPageSize::Millimeter,
                              QString(), QPageSize::FuzzyMatch),
                    landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
}

bool printDocument(QPrinter& printer, const Document& doc, int fromPage, int toPage) {
    if (doc.pageCount() == 0)
        return true;
    const int first = fromPage > 0 ? std::min(fromPage, doc.pageCount()) : 1;
    const int last = toPage > 0 ? std::min(toPage, doc.pageCount()) : doc.pageCount();
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int p = first; p <= last; ++p) {
        if (p > first && !printer.newPage())
            return false;
        paintPage(painter, doc.pages[static_cast<std::size_t>(p - 1)], printer.resolution());
    }
    return painter.end();
}

} // namespace report
