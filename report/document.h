#pragma once
// document.h: a laid-out report: pages of positioned items, ready to paint.
// Invariants:
//   (1) Every position is in millimetres from the top-left corner of the page (margins
//       included), so a painter needs nothing but the page size and the items.
//   (2) Items paint in list order: a white or shaded box listed before a text lies under it.
//   (3) A text item is one line; wrapped text is already split into one item per line.
// The engine that makes documents is engine.h; the painters are pagepainter.h.

#include <vector>

#include <QRectF>
#include <QString>
#include <QStringList>

#include "report/layout.h"

namespace report {

enum class PageItemKind : quint8 { Text, Line, Box };

struct PageItem {
    PageItemKind kind = PageItemKind::Text;
    QRectF rect;                 // Text, Box: the rectangle. Line: from topLeft to bottomRight
    QString text;                // Text
    FontSpec font;               // Text
    Qt::Alignment align = kLeft; // Text
    double penMm = 0;            // Line width; Box frame (0: none)
    int fillGray = -1;           // Box: 0..255, -1 none

    static PageItem textItem(const QRectF& rect, const QString& text, const FontSpec& font,
                             Qt::Alignment align);
    static PageItem lineItem(double x1, double y1, double x2, double y2, double penMm);
    static PageItem boxItem(const QRectF& rect, double penMm, int fillGray);
};

struct Page {
    std::vector<PageItem> items;

    // Texts of the page in paint order (for tests and searches).
    QStringList texts() const;
    // The first text item whose text equals `text`; nullptr when there is none.
    const PageItem* findText(QStringView text) const;
    bool hasText(QStringView text) const { return findText(text) != nullptr; }
};

struct Document {
    QString title;
    PageSetup page;
    std::vector<Page> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
};

} // namespace report
