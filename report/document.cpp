// document.cpp: the pages of a laid-out report and their look-ups for tests and searches.
// Invariants: those of document.h; nothing here measures or paints.

#include "report/document.h"

namespace report {

// --- Document ---

PageItem PageItem::textItem(const QRectF& rect, const QString& text, const FontSpec& font,
                            Qt::Alignment align) {
    PageItem p;
    p.kind = PageItemKind::Text;
    p.rect = rect;
    p.text = text;
    p.font = font;
    p.align = align;
    return p;
}

PageItem PageItem::lineItem(double x1, double y1, double x2, double y2, double penMm) {
    PageItem p;
    p.kind = PageItemKind::Line;
    p.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    p.penMm = penMm;
    return p;
}

PageItem PageItem::boxItem(const QRectF& rect, double penMm, int fillGray) {
    PageItem p;
    p.kind = PageItemKind::Box;
    p.rect = rect;
    p.penMm = penMm;
    p.fillGray = fillGray;
    return p;
}

QStringList Page::texts() const {
    QStringList out;
    for (const PageItem& i : items)
        if (i.kind == PageItemKind::Text)
            out << i.text;
    return out;
}

const PageItem* Page::findText(QStringView text) const {
    for (const PageItem& i : items)
        if (i.kind == PageItemKind::Text && i.text == text)
            return &i;
    return nullptr;
}

} // namespace report
