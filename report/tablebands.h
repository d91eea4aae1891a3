#pragma once
// tablebands.h: the framed rows that most books and statements print: a heading row of
// column captions framed by lines with vertical rules between the columns, detail rows of
// fields under the same rules, and the double rule under a total.
// Invariants:
//   (1) Columns lie side by side from `left`, each as wide as its spec; rules fall on the
//       column edges, so a heading row and a field row built from the same columns line up.
//   (2) Cell texts are inset by kCellInsetMm from the rules and centred vertically in the
//       row; field items are named after their field (for hooks).
// The layout model: layout.h.

#include <functional>

#include <QList>
#include <QString>

#include "report/layout.h"

namespace report {

constexpr double kCellInsetMm = 0.5;
constexpr double kRulePenMm = 0.2;

struct ColumnSpec {
    ColumnSpec(double width, QString heading, QString field = {},
               Qt::Alignment align = Qt::AlignLeft)
        : width(width), heading(std::move(heading)), field(std::move(field)), align(align) {}

    double width = 0;
    QString heading; // caption in a heading row
    QString field;   // field in a field row (empty: the cell stays blank)
    Qt::Alignment align = Qt::AlignLeft;
    std::function<QString(const QVariant&)> format; // field text; default QVariant::toString()
};

// Caption cells in a frame (top and bottom lines, rules at every column edge). Captions
// are centred.
void addHeadingRow(Band& band, const QList<ColumnSpec>& columns, double left, double top,
                   double height, FontSpec font = {});
// Field cells with rules at every column edge and a line under the row.
void addFieldRow(Band& band, const QList<ColumnSpec>& columns, double left, double top,
                 double height, FontSpec font = {});
// Two lines 0.6 mm apart starting at `y`: the rule under a total.
void addDoubleRule(Band& band, double left, double width, double y);

// The left edge of column `index` (the sum of the widths before it, from `left`).
double columnLeft(const QList<ColumnSpec>& columns, int index, double left = 0);
// The width of all the columns together.
double totalWidth(const QList<ColumnSpec>& columns);

} // namespace report
