// tablebands.cpp: framed heading and field rows (contract in tablebands.h).

#include "report/tablebands.h"

namespace report {
namespace {

// Vertical rules at every column edge, from `top` down `height`.
void addColumnRules(Band& band, const QList<ColumnSpec>& columns, double left, double top,
                    double height) {
    // The loop runs to columns.size() inclusive, so n columns get n + 1 rules, the last one at the
    // right edge. For example, widths 20 and 30 from left 10 put rules at 10, 30 and 60.
    for (int i = 0; i <= columns.size(); ++i) {
        const double x = columnLeft(columns, i, left);
        band.items << line(x, top, x, top + height, kRulePenMm);
    }
}

Item cell(Item item, double height) {
    item.height = height;
    // Keeps the caller's horizontal alignment and replaces any vertical flag with AlignVCenter, so
    // each text sits in the middle of the row height.
    item.align = (item.align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    return item;
}

} // namespace

double totalWidth(const QList<ColumnSpec>& columns) {
    // With left at its default 0 and index equal to the count, columnLeft sums every width.
    return columnLeft(columns, static_cast<int>(columns.size()));
}

double columnLeft(const QList<ColumnSpec>& columns, int index, double left) {
    // The size bound caps an index past the end at the right edge; an index of zero or less
    // returns left unchanged.
    for (int i = 0; i < index && i < columns.size(); ++i)
        left += columns[i].width;
    return left;
}

void addHeadingRow(Band& band, const QList<ColumnSpec>& columns, double left, double top,
                   double height, FontSpec font) {
    const double width = totalWidth(columns);
    // A heading row draws both its top and bottom lines. A field row draws only its bottom line
    // and takes its top line from the row above it.
    band.items << line(left, top, left + width, top, kRulePenMm)
               << line(left, top + height, left + width, top + height, kRulePenMm);
    addColumnRules(band, columns, left, top, height);
    for (int i = 0; i < columns.size(); ++i) {
        const double x = columnLeft(columns, i, left) + kCellInsetMm;
        // The caption box is the column width less an inset at each side, so the text stays clear
        // of both rules.
        band.items << cell(label(columns[i].heading, x, top, columns[i].width - 2 * kCellInsetMm,
                                 Qt::AlignHCenter, font),
                           height);
    }
}

void addFieldRow(Band& band, const QList<ColumnSpec>& columns, double left, double top,
                 double height, FontSpec font) {
    addColumnRules(band, columns, left, top, height);
    band.items << line(left, top + height, left + totalWidth(columns), top + height, kRulePenMm);
    for (int i = 0; i < columns.size(); ++i) {
        // An empty field adds no item, but the rules drawn above still frame the blank cell.
        if (columns[i].field.isEmpty())
            continue;
        const double x = columnLeft(columns, i, left) + kCellInsetMm;
        Item f = cell(field(columns[i].field, x, top, columns[i].width - 2 * kCellInsetMm,
                            columns[i].align, font),
                      height);
        // The column's formatter is copied onto the item, so the field's text follows the column's
        // format.
        f.format = columns[i].format;
        band.items << f;
    }
}

void addDoubleRule(Band& band, double left, double width, double y) {
    // The second line is 0.6 mm below the first, both the same width.
    band.items << line(left, y, left + width, y, kRulePenMm)
               << line(left, y + 0.6, left + width, y + 0.6, kRulePenMm);
}

} // namespace report
