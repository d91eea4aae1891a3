// layout.cpp: the small helpers of the layout model: page size by orientation, item
// constructors and the look-up of an item's state by name.
// Invariants: those of layout.h. The engine that interprets a layout is engine.cpp.

#include "report/layout.h"

namespace report {

// --- Page set-up ---

double PageSetup::pageWidthMm() const {
    return orientation == Orientation::Landscape ? paperHeightMm : paperWidthMm;
}

double PageSetup::pageHeightMm() const {
    return orientation == Orientation::Landscape ? paperWidthMm : paperHeightMm;
}

// --- Items of the layout ---

namespace {

// A text item; `source` names the field or sum it shows, and the item after it.
Item textOf(ItemKind kind, const QString& source, double left, double top, double width,
            Qt::Alignment align, FontSpec font) {
    Item i;
    i.kind = kind;
    i.field = source;
    i.name = source;
    i.left = left;
    i.top = top;
    i.width = width;
    i.align = align;
    i.font = font;
    return i;
}

} // namespace

Item label(const QString& text, double left, double top, double width, Qt::Alignment align,
           FontSpec font) {
    Item i = textOf(ItemKind::Label, {}, left, top, width, align, font);
    i.text = text;
    return i;
}

Item field(const QString& fieldName, double left, double top, double width, Qt::Alignment align,
           FontSpec font) {
    return textOf(ItemKind::Field, fieldName, left, top, width, align, font);
}

Item sumOf(const QString& sumName, double left, double top, double width, Qt::Alignment align,
           FontSpec font) {
    return textOf(ItemKind::Sum, sumName, left, top, width, align, font);
}

Item systemVariable(Variable v, double left, double top, double width, Qt::Alignment align,
                    FontSpec font) {
    Item i = textOf(ItemKind::Variable, {}, left, top, width, align, font);
    i.variable = v;
    i.text = v == Variable::PageNofM ? QStringLiteral("第 %1 頁 / 共 %2 頁") : QStringLiteral("%1");
    return i;
}

Item line(double x1, double y1, double x2, double y2, double penMm) {
    Item i;
    i.kind = ItemKind::Line;
    i.left = x1;
    i.top = y1;
    i.width = x2 - x1;
    i.height = y2 - y1;
    i.penMm = penMm;
    return i;
}

Item box(double left, double top, double width, double height, double penMm, int fillGray) {
    Item i;
    i.kind = ItemKind::Box;
    i.left = left;
    i.top = top;
    i.width = width;
    i.height = height;
    i.penMm = penMm;
    i.fillGray = fillGray;
    return i;
}

ItemState* BandState::item(QStringView name) {
    if (!design)
        return nullptr;
    for (qsizetype i = 0; i < design->size() && i < items.size(); ++i)
        if ((*design)[i].name == name)
            return &items[i];
    return nullptr;
}

} // namespace report
