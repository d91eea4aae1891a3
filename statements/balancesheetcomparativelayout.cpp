// balancesheetcomparativelayout.cpp: the layout of the comparative balance sheet and its run.
// Invariants:
//   (1) The name area takes a fixed share of the printable width and the six amount columns
//       share the rest, so nothing runs past the right margin on any paper.
//   (2) Totals come from the figures (balancesheetcomparative.h), carried on every row of
//       their class or group.

#include "statements/balancesheetcomparativelayout.h"

#include "report/datasource.h"
#include "report/engine.h"
#include "shell/amountformats.h"
#include "statements/balancesheetcomparative.h"
#include "statements/statementfooter.h"

namespace statements {

namespace {

using report::Item;

// Share of the printable width given to the name area; kLine is a row's height and kText the
// text's offset inside a row.
constexpr double kNameShare = 0.31;
constexpr double kLine = 5;
constexpr double kText = 0.8;

const report::FontSpec kTitleFont{report::FaceRole::Ming, 18, false};
const report::FontSpec kTextFont{report::FaceRole::Ming, 9, false};
const report::FontSpec kBoldFont{report::FaceRole::Ming, 10, true};

// The order must match rowOf's values one for one, because the data source pairs names and values
// by position.
const QStringList kFields = {
    QStringLiteral("num_1"),  QStringLiteral("noteno"),    QStringLiteral("Cname"),
    QStringLiteral("Lmoney"), QStringLiteral("ADmoney"),   QStringLiteral("Num_p"),
    QStringLiteral("Num_0"),  QStringLiteral("className"), QStringLiteral("groupName"),
    QStringLiteral("classL"), QStringLiteral("classAD"),   QStringLiteral("groupL"),
    QStringLiteral("groupAD")};

// Where the columns lie on a printable width.
struct Columns {
    // The name area comes first, then six equal amount columns: 金額, 合計, 總計 of the comparison
    // month, then the same three of the chosen month. With width 200 the name area is 62 and each
    // amount 23, so left(1, 2) is 62 + 23 × 5 = 177.
    double width = 0;
    double name = 0;   // width of the name area
    double amount = 0; // width of each amount column
    // Column 0..2 (金額, 合計, 總計) of the comparison (0) or chosen (1) group.
    double left(int group, int column) const { return name + amount * (group * 3 + column); }
};

// A null value (the line is absent from that column) prints blank rather than zero; the item is
// one narrower than its column so neighbouring amounts stay apart.
Item amountItem(const QString& fieldName, double left, double width, int decimals,
                report::FontSpec font = kTextFont) {
    Item item = report::field(fieldName, left, kText, width - 1, report::kRight, font);
    item.format = [decimals](const QVariant& v) {
        return v.isNull() ? QString() : shell::FormatAmountDigits(report::moneyOf(v), decimals);
    };
    return item;
}

// Appends the suffix to the field's text, e.g. a class name followed by "總計".
Item captionItem(const QString& nameField, double left, double width, const QString& suffix,
                 report::FontSpec font) {
    Item item = report::field(nameField, left, kText, width, report::kLeft, font);
    item.format = [suffix](const QVariant& v) { return v.toString() + suffix; };
    return item;
}

// Detail level reads "列印期間開帳日至" plus the month text, general level "期間開帳日至" plus it.
QString periodLine(const ComparativeBalanceSheet& sheet, const QString& monthText) {
    return (sheet.level == BalanceSheetLevel::Detail ? QStringLiteral("列印期間")
                                                     : QStringLiteral("期間")) +
           QStringLiteral("開帳日至") + monthText;
}

// From the top: company name, title, print date and page number at 20, a rule at 26, then per
// month its heading, period line and three column captions between rules at 26, 36.5 and 42.
report::Band pageHeader(const ComparativeBalanceSheet& sheet, const ComparativePrint& print,
                        const Columns& c) {
    report::Band band;
    band.height = 43;
    band.items << report::label(print.statement.companyName, 0, 0, c.width, report::kCentre,
                                kTitleFont)
               << report::label(comparativeTitle(sheet), 0, 9, c.width, report::kCentre,
                                kTitleFont);
    Item printed = report::systemVariable(report::Variable::PrintDate, 0, 20, 80);
    printed.text = QStringLiteral("製表日期:%1");
    Item page =
        report::systemVariable(report::Variable::PageNumber, c.width - 60, 20, 60, report::kRight);
    page.text = QStringLiteral("頁數:%1");
    band.items << printed << page << report::line(0, 26, c.width, 26);
    // Each group is headed with its own month: the two may be months of one year.
    const QString heads[2] = {print.compareMonthText + QStringLiteral("  實  際  額"),
                              print.monthText + QStringLiteral("  實  際  額")};
    const QString periods[2] = {periodLine(sheet, print.compareMonthText),
                                periodLine(sheet, print.monthText)};
    const QString captions[3] = {QStringLiteral("金      額 "), QStringLiteral("合      計 "),
                                 QStringLiteral("總      計 ")};
    // Each month group starts with a vertical rule on its left edge, from 26 down to 42.
    for (int g = 0; g < 2; ++g) {
        const double left = c.left(g, 0);
        band.items << report::label(heads[g], left, 27, c.amount * 3, report::kCentre, kBoldFont)
                   << report::label(periods[g], left, 32, c.amount * 3, report::kCentre, kTextFont)
                   << report::line(left, 26, left, 42);
        for (int k = 0; k < 3; ++k)
            band.items << report::label(captions[k], c.left(g, k), 37, c.amount, report::kCentre,
                                        kTextFont);
    }
    band.items << report::label(QStringLiteral("科目名稱"), 0, 32, c.name, report::kCentre,
                                kBoldFont)
               << report::line(c.name, 36.5, c.width, 36.5) << report::line(0, 42, c.width, 42);
    return band;
}

// Breaks on the class digit; rows come in account order, so a class's rows are contiguous. The
// footer puts class totals under 總計 of each month with a rule over each; left(0, 2) to left(1, 0)
// spans exactly one column.
report::Group classGroup(const Columns& c, int decimals) {
    report::Group g;
    g.name = QStringLiteral("class");
    g.breakField = QStringLiteral("Num_p");
    g.header.height = kLine + 1;
    g.header.items << report::box(0, 0.5, c.width, kLine, 0, 220)
                   << report::field(QStringLiteral("className"), 1, kText + 0.5, c.name,
                                    report::kLeft, kBoldFont);
    g.footer.height = kLine + 1;
    g.footer.items
        << captionItem(QStringLiteral("className"), 0, c.name, QStringLiteral("總計"), kBoldFont)
        << amountItem(QStringLiteral("classL"), c.left(0, 2), c.amount, decimals, kBoldFont)
        << amountItem(QStringLiteral("classAD"), c.left(1, 2), c.amount, decimals, kBoldFont)
        << report::line(c.left(0, 2), 0.3, c.left(1, 0), 0.3)
        << report::line(c.left(1, 2), 0.3, c.width, 0.3);
    return g;
}

// Breaks on the first two characters of the account; the footer puts group totals under 合計, column
// 1 of each month, with a rule over each.
report::Group groupGroup(const Columns& c, int decimals) {
    report::Group g;
    g.name = QStringLiteral("group");
    g.breakField = QStringLiteral("Num_0");
    g.header.height = kLine;
    Item name =
        report::field(QStringLiteral("groupName"), 4, kText, c.name - 4, report::kLeft, kTextFont);
    name.sizeRule = report::SizeRule::ByteWidth;
    name.minSize = 6;
    name.maxSize = 12;
    name.emptySize = 10;
    g.header.items << name;
    g.footer.height = kLine;
    g.footer.items << captionItem(QStringLiteral("groupName"), 4, c.name - 4,
                                  QStringLiteral("合計"), kTextFont)
                   << amountItem(QStringLiteral("groupL"), c.left(0, 1), c.amount, decimals)
                   << amountItem(QStringLiteral("groupAD"), c.left(1, 1), c.amount, decimals)
                   << report::line(c.left(0, 1), 0.3, c.left(0, 2), 0.3)
                   << report::line(c.left(1, 1), 0.3, c.left(1, 2), 0.3);
    return g;
}

// Account code at 8, sub-account at 23, name from 44 to one short of the name area's end; line
// amounts go to column 0 (金額) of each month.
report::Band detailBand(const Columns& c, int decimals) {
    report::Band band;
    band.height = kLine;
    const double code = 8;
    band.items << report::field(QStringLiteral("num_1"), code, kText, 15, report::kLeft, kTextFont)
               << report::field(QStringLiteral("noteno"), code + 15, kText, 20, report::kLeft,
                                kTextFont)
               << report::field(QStringLiteral("Cname"), code + 36, kText, c.name - code - 37,
                                report::kLeft, kTextFont)
               << amountItem(QStringLiteral("Lmoney"), c.left(0, 0), c.amount, decimals)
               << amountItem(QStringLiteral("ADmoney"), c.left(1, 0), c.amount, decimals);
    return band;
}

// The liabilities-and-equity totals are taken straight from the sheet rather than from row fields,
// under 總計 with a double rule at 0.3 and 1.
report::Band summaryBand(const ComparativeBalanceSheet& sheet, const Columns& c, int decimals) {
    report::Band band;
    band.height = kLine + 3;
    band.items << report::label(QStringLiteral("負債及股東權益總計"), 0, 1.8, c.name, report::kLeft,
                                kBoldFont);
    const core::Money totals[2] = {sheet.liabilitiesAndEquity.compare,
                                   sheet.liabilitiesAndEquity.current};
    for (int g = 0; g < 2; ++g)
        band.items << report::line(c.left(g, 2), 0.3, c.left(g, 2) + c.amount, 0.3)
                   << report::line(c.left(g, 2), 1, c.left(g, 2) + c.amount, 1)
                   << report::label(shell::FormatAmountDigits(totals[g], decimals), c.left(g, 2),
                                    1.8, c.amount - 1, report::kRight, kBoldFont);
    return band;
}

// A missing amount becomes a null QVariant, which amountItem prints blank.
QVariant moneyValue(const std::optional<core::Money>& m) {
    return m ? QVariant(m->toStored()) : QVariant();
}

// Totals are looked up by the line's class and group; joinComparative filled both keys for every
// line, so no lookup falls back to a default.
QVariantList rowOf(const ComparativeBalanceSheet& sheet, const ComparativeLine& line) {
    const ComparativeTotals cls = sheet.classTotals.value(line.Num_p);
    const ComparativeTotals grp = sheet.groupTotals.value(line.Num_0);
    return {line.num_1,
            line.noteno,
            line.Cname,
            moneyValue(line.Lmoney),
            moneyValue(line.ADmoney),
            line.Num_p,
            line.Num_0,
            line.className,
            line.groupName,
            cls.compare.toStored(),
            cls.current.toStored(),
            grp.compare.toStored(),
            grp.current.toStored()};
}

} // namespace

QString comparativeTitle(const ComparativeBalanceSheet& sheet) {
    return sheet.level == BalanceSheetLevel::Detail ? QStringLiteral("比較式資產負債表-明細科目")
                                                    : QStringLiteral("比較式資產負債表-總帳科目");
}

// Landscape with 6.35 side margins; "Letter" is 216 × 279 and "Mid" 139 × 215.9, and any other
// name gets 210 × 297 with top 6 and bottom 10 instead of 0 and 5.
report::PageSetup comparativePage(const QString& paper) {
    report::PageSetup page;
    page.orientation = report::Orientation::Landscape;
    page.leftMm = page.rightMm = 6.35;
    page.topMm = 0;
    page.bottomMm = 5;
    if (paper == QLatin1String("Letter")) {
        page.paperWidthMm = 216;
        page.paperHeightMm = 279;
    } else if (paper == QLatin1String("Mid")) {
        page.paperWidthMm = 139;
        page.paperHeightMm = 215.9;
    } else {
        page.paperWidthMm = 210;
        page.paperHeightMm = 297;
        page.topMm = 6;
        page.bottomMm = 10;
    }
    return page;
}

report::Layout comparativeLayout(const ComparativeBalanceSheet& sheet, const QString& paper,
                                 const ComparativePrint& print) {
    report::Layout layout;
    layout.documentTitle = comparativeTitle(sheet);
    layout.page = comparativePage(paper);
    // The column geometry is computed once here and shared by every band; every amount uses the
    // statement's decimals.
    Columns c;
    c.width = layout.page.printableWidthMm() - 0.5;
    c.name = c.width * kNameShare;
    c.amount = (c.width - c.name) / 6;
    const int decimals = print.statement.decimals;
    layout.pageHeader = pageHeader(sheet, print, c);
    // Both groups break on prefixes of the account number, the class group listed before the group
    // group.
    layout.groups << classGroup(c, decimals) << groupGroup(c, decimals);
    layout.detail = detailBand(c, decimals);
    layout.summary = summaryBand(sheet, c, decimals);
    layout.pageFooter =
        signatureFooter(print.statement.signature, print.statement.userName, c.width, 9);
    return layout;
}

// One data row per comparative line, in the sheet's account order; the print date and its text go
// to the renderer's options.
core::Result<report::Document> renderComparative(const ComparativeBalanceSheet& sheet,
                                                 const QString& paper,
                                                 const ComparativePrint& print) {
    QList<QVariantList> rows;
    rows.reserve(sheet.lines.size());
    for (const ComparativeLine& line : sheet.lines)
        rows << rowOf(sheet, line);
    report::TableDataSource source(kFields, rows);
    report::RenderOptions options;
    options.printDate = print.statement.printDate;
    options.dateText = print.statement.printDateText;
    return report::render(comparativeLayout(sheet, paper, print), source, options);
}

} // namespace statements
