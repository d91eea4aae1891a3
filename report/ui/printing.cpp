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

void preparePrinter(QPrinter& printer, const QString& title, const PageSetup& setup) {
    printer.setFullPage(true);
    printer.setDocName(title);
    const QSizeF size(setup.pageWidthMm(), setup.pageHeightMm());
    // A landscape size is handed to Qt as its portrait page size with Landscape orientation. For
    // example, 297×210 mm becomes 210×297 mm turned to landscape, so FuzzyMatch can find a
    // standard paper; portrait or square sizes pass unchanged. Zero margins keep the origin at the
    // paper's corner.
    const bool landscape = size.width() > size.height();
    printer.setPageLayout(
        QPageLayout(QPageSize(landscape ? size.transposed() : size, QPageSize::Millimeter,
                              QString(), QPageSize::FuzzyMatch),
                    landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
}

void preparePrinter(QPrinter& printer, const Document& doc) {
    preparePrinter(printer, doc.title, doc.page);
}

bool printPages(QPrinter& printer, PagedReport& pages, int fromPage, int toPage) {
    if (pages.pageCount() == 0)
        return true;
    // Both ends are clamped to the page count. From 8 to 20 with 5 pages gives first 5 and last 5,
    // and 0 selects page 1 or the last page. When first ends above last, as with 4 to 2, the loop
    // prints nothing.
    const int first = fromPage > 0 ? std::min(fromPage, pages.pageCount()) : 1;
    const int last = toPage > 0 ? std::min(toPage, pages.pageCount()) : pages.pageCount();
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int p = first; p <= last; ++p) {
        const Page* page = pages.page(p - 1);
        // newPage() is called only before the second and later pages, because begin() already
        // opened the first sheet. A missing page or a refused sheet ends the run with false.
        if (!page || (p > first && !printer.newPage()))
            return false;
        // The printer's own resolution goes to the same paintPage routine the preview uses.
        paintPage(painter, *page, printer.resolution());
    }
    return painter.end();
}

bool printDocument(QPrinter& printer, const Document& doc, int fromPage, int toPage) {
    // DocumentPages serves the document through the PagedReport interface that printPages walks.
    DocumentPages pages(doc);
    return printPages(printer, pages, fromPage, toPage);
}

} // namespace report
