// incomestatementprint.cpp: the income statement layouts (contract in the header). Every
// printed line is one detail row; its kind and amount column decide which items of the one
// detail band show.

#include "statements/incomestatementprint.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

#include "report/datasource.h"
#include "report/engine.h"
#include "shell/amountformats.h"

namespace statements {

namespace {

using report::Item;
using Condition = std::function<bool(const report::PrintContext&)>;

// kText serves account lines, amounts, percentages and the period line, kLarge headings and total
// captions, kTitle titles and column captions, kSmall the footer.
const report::FontSpec kText{report::FaceRole::Ming, 11, false};
const report::FontSpec kLarge{report::FaceRole::Ming, 12, false};
const report::FontSpec kTitle{report::FaceRole::Ming, 14, false};
const report::FontSpec kSmall{report::FaceRole::Ming, 10, false};

// Every statement line prints as one row of this height; kNum1, kNum2 and kName are the left edges
// of the account number, sub-account number and name, measured from the left margin.
constexpr double kRowHeight = 6.35;
constexpr double kTextTop = 1.0;
constexpr double kNum1 = 0, kNum2 = 17, kName = 35;

// Amount column edges from the left margin: per period 金額, 小計, 合計, then the percentage
// and its "%".
struct Columns {
    // Worked example with kSingle: groupWidth is 3 * 27 + 18 + 5 = 104, so period 0 starts at 92,
    // its 合計 at 92 + 2 * 27 = 146 and its percentage at 92 + 81 = 173, ending at groupLeft(1) =
    // 196. kComparative's two periods reach 85 + 2 * 89 = 263.
    double nameEnd;
    double amountWidth;
    double percentWidth;
    static constexpr double kSignWidth = 5;

    double groupWidth() const { return 3 * amountWidth + percentWidth + kSignWidth; }
    double groupLeft(int period) const { return nameEnd + period * groupWidth(); }
    double left(int period, AmountColumn c) const {
        // Any column other than Amount and SubTotal, None included, lands in the 合計 slot.
        const int index = c == AmountColumn::Amount ? 0 : c == AmountColumn::SubTotal ? 1 : 2;
        return groupLeft(period) + index * amountWidth;
    }
    double percentLeft(int period) const { return groupLeft(period) + 3 * amountWidth; }
};
constexpr Columns kSingle{92, 27, 18};
constexpr Columns kComparative{85, 23, 15};

// These four layouts print landscape with the narrower kComparative columns; every other layout is
// the single portrait one.
bool comparativeLayout(IncomeLayout layout) {
    return layout == IncomeLayout::IETemp || layout == IncomeLayout::IETemp2 ||
           layout == IncomeLayout::Sections || layout == IncomeLayout::Sections2;
}

// The fields of a printed line: kind, column, account texts, then a<n> and p<n> per column.
QStringList fieldsOf(int periods) {
    QStringList fields{QStringLiteral("kind"), QStringLiteral("column"), QStringLiteral("num_1"),
                       QStringLiteral("num_2"), QStringLiteral("caption")};
    for (int p = 0; p < periods; ++p)
        fields << QStringLiteral("a%1").arg(p) << QStringLiteral("p%1").arg(p);
    return fields;
}

bool isKind(const report::PrintContext& c, std::initializer_list<LineKind> kinds) {
    const int kind = c.value(u"kind").toInt();
    for (LineKind k : kinds)
        if (kind == int(k))
            return true;
    return false;
}

// Replaces any beforePrint the item had, so the item sits in every row but shows only where the
// condition holds.
Item shownWhen(Item item, Condition when) {
    item.beforePrint = [when = std::move(when)](report::ItemState& s,
                                                const report::PrintContext& c) {
        s.visible = when(c);
    };
    return item;
}

// The list is copied into a vector because an initializer_list's elements do not outlive the call,
// while the condition runs at print time.
Condition kinds(std::initializer_list<LineKind> list) {
    std::vector<LineKind> v(list);
    return [v](const report::PrintContext& c) {
        const int kind = c.value(u"kind").toInt();
        for (LineKind k : v)
            if (kind == int(k))
                return true;
        return false;
    };
}

// All items sit in the one band and the line's kind and column pick which show: the caption field
// appears four times, at different places and sizes, for class headings, group headings, details
// and totals.
report::Band detailBand(const Columns& cols, int periods) {
    report::Band band;
    band.height = kRowHeight;
    const double width = cols.groupLeft(periods);
    band.items << shownWhen(report::box(0, 0.3, width, kRowHeight - 0.6, 0, 220),
                            kinds({LineKind::ClassHeading}));
    Item classCaption =
        report::field(QStringLiteral("caption"), 2, kTextTop - 0.3, 120, report::kLeft, kLarge);
    classCaption.name = QStringLiteral("classCaption");
    band.items << shownWhen(classCaption, kinds({LineKind::ClassHeading}));
    Item groupCaption =
        report::field(QStringLiteral("caption"), 8, kTextTop - 0.3, 120, report::kLeft, kLarge);
    groupCaption.name = QStringLiteral("groupCaption");
    band.items << shownWhen(groupCaption, kinds({LineKind::GroupHeading}));

    const Condition detail = kinds({LineKind::Detail});
    band.items << shownWhen(report::field(QStringLiteral("num_1"), kNum1, kTextTop, kNum2 - kNum1,
                                          report::kLeft, kText),
                            detail)
               << shownWhen(report::field(QStringLiteral("num_2"), kNum2, kTextTop, kName - kNum2,
                                          report::kLeft, kText),
                            detail);
    Item name = report::field(QStringLiteral("caption"), kName, kTextTop, cols.nameEnd - kName,
                              report::kLeft, kText);
    name.name = QStringLiteral("name");
    band.items << shownWhen(name, detail);
    // Shown for every total and derived line; starting at kNum2 it spans the sub-account and name
    // columns.
    Item totalCaption = report::field(QStringLiteral("caption"), kNum2, kTextTop - 0.3,
                                      cols.nameEnd - kNum2, report::kLeft, kLarge);
    totalCaption.name = QStringLiteral("totalCaption");
    band.items << shownWhen(totalCaption, [](const report::PrintContext& c) {
        return !isKind(c, {LineKind::ClassHeading, LineKind::GroupHeading, LineKind::Detail});
    });

    // Each period gets three amount items on the same a<n> field; only the one matching the line's
    // column shows, so a heading, whose column is None, shows no amount.
    for (int p = 0; p < periods; ++p) {
        const QString amountField = QStringLiteral("a%1").arg(p);
        const QString percentField = QStringLiteral("p%1").arg(p);
        for (AmountColumn column :
             {AmountColumn::Amount, AmountColumn::SubTotal, AmountColumn::Total}) {
            Item amount = report::field(amountField, cols.left(p, column), kTextTop,
                                        cols.amountWidth - 1, report::kRight, kText);
            amount.name = QStringLiteral("%1_%2").arg(amountField).arg(int(column));
            band.items << shownWhen(amount, [column](const report::PrintContext& c) {
                return c.value(u"column").toInt() == int(column);
            });
        }
        // The percentage is always drawn, but its "%" only when the text is non-empty, so a blank
        // percentage leaves no stray sign.
        band.items << report::field(percentField, cols.percentLeft(p), kTextTop, cols.percentWidth,
                                    report::kRight, kText);
        Item sign =
            report::label(QStringLiteral("%"), cols.percentLeft(p) + cols.percentWidth + 0.5,
                          kTextTop, 4, report::kLeft, kText);
        sign.name = QStringLiteral("sign%1").arg(p);
        band.items << shownWhen(sign, [percentField](const report::PrintContext& c) {
            return !c.text(percentField).isEmpty();
        });
        // A group total closes the 金額 column and is ruled under; class totals and derived
        // lines in 合計 are ruled under; the net income is double-ruled.
        const double amountLeft = cols.left(p, AmountColumn::Amount);
        const double subLeft = cols.left(p, AmountColumn::SubTotal);
        const double totalLeft = cols.left(p, AmountColumn::Total);
        const double w = cols.amountWidth - 1;
        band.items
            << shownWhen(report::line(amountLeft, 0.2, amountLeft + w, 0.2),
                         kinds({LineKind::GroupTotal}))
            << shownWhen(report::line(subLeft, kRowHeight - 0.3, subLeft + w, kRowHeight - 0.3),
                         kinds({LineKind::GroupTotal}))
            << shownWhen(report::line(totalLeft, kRowHeight - 0.3, totalLeft + w, kRowHeight - 0.3),
                         kinds({LineKind::ClassTotal, LineKind::OperatingGross,
                                LineKind::OperatingNet, LineKind::PreTax}));
        const Condition net = kinds({LineKind::NetIncome});
        band.items
            << shownWhen(report::line(totalLeft, kRowHeight - 0.9, totalLeft + w, kRowHeight - 0.9),
                         net)
            << shownWhen(report::line(totalLeft, kRowHeight - 0.3, totalLeft + w, kRowHeight - 0.3),
                         net);
    }
    return band;
}

// Company, title and period line sit at 0, 7 and 14; a second period line pushes the rest down
// 5.5. Without it a single layout puts the date row at 19.5, the column captions at 28.5, the rule
// at 38.5 and makes the band 39.5 high.
report::Band pageHeader(const IncomeStatementReport& r, const Columns& cols, int periods) {
    report::Band band;
    const double width = cols.groupLeft(periods);
    band.items << report::label(r.companyName, 0, 0, width, report::kCentre, kTitle)
               << report::label(r.title, 0, 7, width, report::kCentre, kTitle)
               << report::label(r.periodLine, 0, 14, width, report::kCentre, kText);
    double y = 19.5;
    if (!r.periodLine2.isEmpty()) {
        band.items << report::label(r.periodLine2, 0, y, width, report::kCentre, kText);
        y += 5.5;
    }
    band.items << report::label(QStringLiteral("製表日期 : ") + r.printDate, 0, y, 80,
                                report::kLeft, kText)
               << report::systemVariable(report::Variable::PageNofM, width - 80, y, 80,
                                         report::kRight, kText);
    y += 6.5;
    const bool comparative = comparativeLayout(r.layout);
    if (comparative) {
        for (int p = 0; p < periods; ++p)
            band.items << report::label(r.headings.value(p), cols.groupLeft(p), y,
                                        cols.groupWidth(), report::kCentre, kLarge);
        y += 6.5;
    }
    band.items << report::label(comparative ? QStringLiteral("  科 目 名 稱 ")
                                            : QStringLiteral("  科  目  名  稱  "),
                                0, y + 2.5, cols.nameEnd, report::kCentre, kTitle);
    for (int p = 0; p < periods; ++p) {
        const std::array<QString, 3> captions =
            comparative
                ? std::array<QString, 3>{QStringLiteral("   金       額 "),
                                         QStringLiteral("  小      計 "),
                                         QStringLiteral(" 合      計 ")}
                : std::array<QString, 3>{QStringLiteral("  金   額  "),
                                         QStringLiteral("  小   計 "), QStringLiteral("  合  計 ")};
        int i = 0;
        for (AmountColumn c : {AmountColumn::Amount, AmountColumn::SubTotal, AmountColumn::Total})
            // The comparative columns are narrow: their captions lose the outer blanks.
            band.items << report::label(comparative ? captions[i++].trimmed() : captions[i++],
                                        cols.left(p, c), y + 2.5, cols.amountWidth, report::kCentre,
                                        comparative ? kText : kTitle);
        // 佔營收 over 百分比 stacks across the percentage and its sign, 5 wider than the percentage
        // column.
        band.items << report::label(QStringLiteral("佔營收"), cols.percentLeft(p), y,
                                    cols.percentWidth + 5, report::kCentre, kTitle)
                   << report::label(QStringLiteral("百分比"), cols.percentLeft(p), y + 6,
                                    cols.percentWidth + 5, report::kCentre, kTitle);
    }
    y += 12.5;
    band.items << report::line(0, y, width, y, 0.6);
    band.height = y + 1;
    return band;
}

// A footnote takes the top line and pushes the signatures down 5. The width splits into five equal
// slots, four signature names and the user's name last, each behind a 16-wide caption.
report::Band pageFooter(const IncomeStatementPrintInputs& in, const QString& footnote,
                        double width) {
    report::Band band;
    double top = 3;
    if (!footnote.isEmpty()) {
        band.items << report::label(footnote, 0, 1, width, report::kLeft, kSmall);
        top += 5;
    }
    band.height = top + 7;
    const double step = width / 5;
    for (int i = 0; i < 5; ++i) {
        const QString name = i < 4 ? in.signature.names[i] : in.userName;
        band.items << report::label(in.signature.captions[i], i * step, top, 16, report::kLeft,
                                    kSmall)
                   << report::label(name, i * step + 16, top, step - 17, report::kLeft, kSmall);
    }
    return band;
}

// printedLines sizes amounts and percentages to the statement's columns, so each row holds the
// five line fields plus two per column, as fieldsOf expects.
QList<QVariantList> rowsOf(const std::vector<PrintedLine>& lines) {
    QList<QVariantList> rows;
    for (const PrintedLine& l : lines) {
        QVariantList row{int(l.kind), int(l.column), l.num_1, l.num_2, l.caption};
        for (std::size_t p = 0; p < l.amount.size(); ++p)
            row << l.amount[p] << l.percent[p];
        rows << row;
    }
    return rows;
}

// A landscape page holds two column groups; wider statements print two columns at a time.
constexpr int kColumnsPerPage = 2;

// Keeps only columns first to first + count - 1 of the base, every line's amounts and percentages,
// and the headings, and sets the shape to count so the layout is sized for the slice; each vector
// needs at least first + count entries.
IncomeStatementReport columnsOf(const IncomeStatementReport& r, int first, int count) {
    IncomeStatementReport part = r;
    part.statement.shape.columns = count;
    const auto slice = [first, count](auto& values) {
        using Values = std::remove_reference_t<decltype(values)>;
        values = Values(values.begin() + first, values.begin() + first + count);
    };
    slice(part.statement.base);
    for (StatementLine& line : part.statement.lines) {
        slice(line.amount);
        slice(line.percent);
    }
    part.headings = r.headings.mid(first, count);
    return part;
}

} // namespace

// A blank amount stays empty, any other is formatted with the report's decimals; a line with fewer
// amounts than the shape's columns leaves the rest empty.
std::vector<PrintedLine> printedLines(const IncomeStatementReport& report) {
    std::vector<PrintedLine> out;
    const int periods = report.statement.shape.columns;
    for (const StatementLine& line : report.statement.lines) {
        PrintedLine p;
        p.kind = line.kind;
        p.column = line.column;
        p.num_1 = line.num_1;
        p.num_2 = line.num_2;
        p.caption = line.caption;
        p.amount.resize(periods);
        p.percent.resize(periods);
        for (int c = 0; c < periods && c < int(line.amount.size()); ++c) {
            if (line.amount[c])
                p.amount[c] = shell::FormatAmountDigits(*line.amount[c], report.decimals);
            p.percent[c] = percentText(line, c);
        }
        out.push_back(std::move(p));
    }
    return out;
}

report::PageSetup incomeStatementPage(IncomeLayout layout,
                                      std::optional<report::PaperChoice> paper) {
    report::PageSetup page;
    const bool comparative = comparativeLayout(layout);
    page.orientation = comparative ? report::Orientation::Landscape : report::Orientation::Portrait;
    page.leftMm = page.rightMm = 6.35;
    // Sizes as the paper lies in portrait (the engine turns landscape pages).
    const auto set = [&page](double portraitHeight, double portraitWidth, double top,
                             double bottom) {
        page.paperHeightMm = portraitHeight;
        page.paperWidthMm = portraitWidth;
        page.topMm = top;
        page.bottomMm = bottom;
    };
    using report::PaperChoice;
    // Sizes are portrait height then width; no paper or an unnamed choice takes the last branch
    // with 6.35 on every side, and only the single IE layout on A4 gets a top of 6.35 instead of
    // 6.
    if (paper == PaperChoice::A4)
        comparative ? set(297, 210, 6, 10)
                    : set(297, 210, layout == IncomeLayout::IE ? 6.35 : 6, 10);
    else if (paper == PaperChoice::Letter)
        set(279, 216, 0, 5);
    else if (paper == PaperChoice::Mid)
        comparative ? set(297, 108, 0, 5) : set(139, 215.9, 0, 5);
    else
        set(279.4, 215.9, 6.35, 6.35);
    return page;
}

// Header, detail and footer all end at groupLeft(periods), so the three bands share one right
// edge.
report::Layout incomeStatementLayout(const IncomeStatementReport& r,
                                     const IncomeStatementPrintInputs& inputs) {
    const int periods = r.statement.shape.columns;
    const Columns& cols = comparativeLayout(r.layout) ? kComparative : kSingle;
    report::Layout layout;
    layout.documentTitle = r.title;
    layout.page = incomeStatementPage(r.layout, inputs.paper);
    layout.pageHeader = pageHeader(r, cols, periods);
    layout.detail = detailBand(cols, periods);
    layout.pageFooter = pageFooter(inputs, r.footnote, cols.groupLeft(periods));
    layout.twoPass = true;
    return layout;
}

// More than two columns print in slices of two, each rendered by this function: 5 columns give
// slices 0-1, 2-3 and 4. The first slice's document is kept whole, later ones add only their
// pages, and the first failing slice's error is returned.
core::Result<report::Document> renderIncomeStatement(const IncomeStatementReport& r,
                                                     const IncomeStatementPrintInputs& inputs) {
    const int columns = r.statement.shape.columns;
    if (columns > kColumnsPerPage) {
        report::Document whole;
        for (int first = 0; first < columns; first += kColumnsPerPage) {
            auto part = renderIncomeStatement(
                columnsOf(r, first, std::min(kColumnsPerPage, columns - first)), inputs);
            if (!part)
                return part;
            if (first == 0) {
                whole = std::move(*part);
                continue;
            }
            std::move(part->pages.begin(), part->pages.end(), std::back_inserter(whole.pages));
        }
        return whole;
    }
    const QList<QVariantList> rows = rowsOf(printedLines(r));
    report::TableDataSource source(fieldsOf(columns), rows);
    return report::render(incomeStatementLayout(r, inputs), source);
}

// A heading row of three account cells and four per period, then one row per printed line with its
// amount only under its own column's cell; the footnote, if any, closes the rows as a one-cell
// row.
QList<QStringList> incomeStatementCsvRows(const IncomeStatementReport& r) {
    const int periods = r.statement.shape.columns;
    QStringList heading{QStringLiteral("科目"), QStringLiteral("子目"), QStringLiteral("科目名稱")};
    // Department and project columns are named after theirs.
    const bool named = r.section != SectionKind::None;
    for (int p = 0; p < periods; ++p) {
        const QString name = named ? r.headings.value(p) + u' ' : QString();
        heading << name + QStringLiteral("金額") << name + QStringLiteral("小計")
                << name + QStringLiteral("合計") << name + QStringLiteral("佔營收百分比");
    }
    QList<QStringList> rows{heading};
    for (const PrintedLine& l : printedLines(r)) {
        QStringList row{l.num_1, l.num_2, l.caption};
        for (int p = 0; p < periods; ++p) {
            for (AmountColumn c :
                 {AmountColumn::Amount, AmountColumn::SubTotal, AmountColumn::Total})
                row << (l.column == c ? l.amount[p] : QString());
            row << l.percent[p];
        }
        rows << row;
    }
    if (!r.footnote.isEmpty())
        rows << QStringList{r.footnote};
    return rows;
}

} // namespace statements
