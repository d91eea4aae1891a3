#pragma once
// layout.h: the declarative description of a printed report, in millimetres.
//
// A Layout is a page set-up plus bands. Bands print in this order:
//   page header (top of every page), title (first page, under the page header),
//   group headers (outermost first) -> detail (one per row) -> group footers (innermost first),
//   summary (once, after the last row), page footer (bottom of every page).
// A band holds items placed in millimetres from the band's top-left corner, the left edge
// being the left margin. Items are labels, field texts, running sums, system variables (print
// date, page number, page count), lines and boxes (framed or shaded rectangles).
//
// Run-time changes are made by before-print hooks: a band hook may hide its band and change
// any of its items (text, visibility, font size, alignment), an item hook changes its item.
// Hooks read the current row, running sums, the page number and the group state through
// PrintContext (engine.h). Hooks must not keep state of their own between calls: the engine
// may run a layout twice (page counting, then printing) and calls band hooks in both passes.
//
// Example, a detail line with a right-aligned amount and a page footer with "續下頁":
//   Band detail{6.35};
//   detail.items << field("memo", 40, 1, 60) << field("amount", 100, 1, 26, kRight);
//   Band footer{10};
//   Item more = label("續下頁", 90, 1, 20);
//   more.beforePrint = [](ItemState& s, const PrintContext& c) { s.visible = c.groupOpen(0); };
//
// The engine that lays this out is engine.h; the resulting pages are document.h.

#include <functional>

#include <QList>
#include <QString>
#include <QVariant>

#include "core/money.h"

namespace report {

class PrintContext;

// The two type faces of printed output: the Ming face (細明體) for almost everything and the
// Kai face (標楷體); fontroles.h maps them to installed families.
enum class FaceRole { Ming, Kai };

struct FontSpec {
    FaceRole face = FaceRole::Ming;
    double pointSize = 10;
    bool bold = false;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

enum class Orientation { Portrait, Landscape };

// Paper and margins in millimetres. Paper width and height are given as the paper lies in
// portrait; Landscape swaps them for the page.
struct PageSetup {
    double paperWidthMm = 210;
    double paperHeightMm = 297;
    double topMm = 10;
    double bottomMm = 10;
    double leftMm = 10;
    double rightMm = 10;
    Orientation orientation = Orientation::Portrait;

    double pageWidthMm() const;
    double pageHeightMm() const;
    double printableWidthMm() const { return pageWidthMm() - leftMm - rightMm; }
    double printableHeightMm() const { return pageHeightMm() - topMm - bottomMm; }
};

// Alignment of a text inside its rectangle (Qt::Alignment flags: horizontal | vertical).
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignTop;

enum class ItemKind {
    Label,    // fixed text
    Field,    // a value of the current row
    Sum,      // a running sum (SumDef) at the time the band prints
    Variable, // print date, page number, page count
    Line,     // from (left, top) to (left + width, top + height)
    Box,      // rectangle, framed when penMm > 0, shaded when fillGray >= 0
};

enum class Variable { PrintDate, PageNumber, PageCount, PageNofM };

// How a text item's font size is chosen after the hooks ran.
enum class SizeRule {
    Fixed,     // font.pointSize
    ByteWidth, // autoFontSize(): width in screen pixels / Big5 bytes x 1.4 (textfit.h)
    FitInBox,  // fitTextInBox(): largest size on one line, else wrapped at the smallest
};

// What a hook may change on one printing of an item.
struct ItemState {
    QString text;
    bool visible = true;
    FontSpec font;
    Qt::Alignment align = kLeft;
};

using ItemHook = std::function<void(ItemState&, const PrintContext&)>;

struct Item {
    QString name; // for band hooks (BandState::item)
    ItemKind kind = ItemKind::Label;
    double left = 0, top = 0, width = 0;
    double height = 0; // 0: one line of the item's font (texts); a line's vertical extent
    QString text;      // Label: the text; Variable: a template, %1 = value, %2 = page count
    QString field;     // Field: column name; Sum: SumDef name
    Variable variable = Variable::PageNumber;
    FontSpec font;
    Qt::Alignment align = kLeft;
    std::function<QString(const QVariant&)> format;  // Field; default QVariant::toString()
    std::function<QString(core::Money)> moneyFormat; // Sum; default Money::toPlainText()
    SizeRule sizeRule = SizeRule::Fixed;
    int minSize = 6, maxSize = 10, emptySize = 10; // ByteWidth and FitInBox (points)
    double penMm = 0.2;                            // Line, Box frame (0: no frame)
    int fillGray = -1;                             // Box fill 0 (black) .. 255 (white), -1 none
    bool visible = true;
    ItemHook beforePrint;
};

// Item constructors for declarative layouts. Widths of 0 take the text's own width.
Item label(const QString& text, double left, double top, double width, Qt::Alignment align = kLeft,
           FontSpec font = {});
// A field of the row; the item is named after the field.
Item field(const QString& fieldName, double left, double top, double width,
           Qt::Alignment align = kLeft, FontSpec font = {});
// A running sum (SumDef name); the item is named after the sum.
Item sumOf(const QString& sumName, double left, double top, double width,
           Qt::Alignment align = kRight, FontSpec font = {});
// Print date, page number, page count or "第 n 頁 / 共 m 頁".
Item systemVariable(Variable v, double left, double top, double width, Qt::Alignment align = kLeft,
                    FontSpec font = {});
// A line from (x1, y1) to (x2, y2).
Item line(double x1, double y1, double x2, double y2, double penMm = 0.2);
Item box(double left, double top, double width, double height, double penMm = 0.2,
         int fillGray = -1);

// What a band hook may change on one printing of a band.
struct BandState {
    bool visible = true;
    QList<ItemState> items; // parallel to Band::items
    const QList<Item>* design = nullptr;

    // The state of the item with this name; nullptr when the band has none.
    ItemState* item(QStringView name);
};

using BandHook = std::function<void(BandState&, const PrintContext&)>;

struct Band {
    double height = 0; // mm; a band of height 0 or without items prints nothing
    QList<Item> items;
    bool visible = true;
    BandHook beforePrint;

    bool isEmpty() const { return height <= 0 && items.isEmpty(); }
};

// A break level. The group breaks when its break value differs from the previous row's.
struct Group {
    QString name;
    QString breakField;                                     // the value of this field, or
    std::function<QString(const PrintContext&)> breakValue; // a computed value
    Band header;
    Band footer;
    bool keepTogether = false;  // move the whole group to a new page when it does not fit
    bool newPage = false;       // start every group on a new page
    bool reprintHeader = false; // repeat the header at the top of each page the group spans
};

enum class SumScope { Report, Group, Page };

// A running sum of a field (or of a computed amount) over the detail rows. A Group sum
// restarts when its group (index into Layout::groups) starts; a Page sum when a page starts.
// Field values are read as money: numbers through Money::fromStored, texts through
// Money::fromText (unreadable text counts as zero).
struct SumDef {
    QString name;
    QString field;
    std::function<core::Money(const PrintContext&)> value; // instead of field
    SumScope scope = SumScope::Report;
    int group = 0;
};

struct Layout {
    QString documentTitle; // PDF metadata and the preview's caption
    PageSetup page;
    Band title;
    Band pageHeader;
    QList<Group> groups; // outermost first
    Band detail;
    Band summary;
    Band pageFooter;
    QList<SumDef> sums;
    // Two passes so that page counts can print; set automatically when an item shows the
    // page count, settable for hooks that read PrintContext::pageCount().
    bool twoPass = false;
};

} // namespace report
