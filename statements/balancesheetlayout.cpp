// balancesheetlayout.cpp: the layout of the single balance sheet and its run.
// Invariants:
//   (1) Every column fits the narrowest printable width (A4: 197.3 mm).
//   (2) Totals come from the figures (balancesheet.h), carried on every row of their class or
//       group, so the printout, the spreadsheet and the CSV show the same numbers.

#include "statements/balancesheetlayout.h"

#include "report/datasource.h"
#include "report/engine.h"
#include "shell/amountformats.h"
#include "statements/balancesheet.h"
#include "statements/statementfooter.h"

namespace statements {

namespace {

using report::Item;

// Column edges in millimetres from the left margin.
constexpr double kAmount = 97;
// Columns start 33 mm apart and are 32 mm wide, leaving 1 mm between them; the last ends at 163 +
// 32 = 195, inside kEnd and the 197.3 mm A4 width.
constexpr double kGroupTotal = 130;
constexpr double kClassTotal = 163;
constexpr double kEnd = 196;
constexpr double kAmountWidth = 32;
// Height of one text row in millimetres; the bands size themselves from it.
constexpr double kLine = 5.5;

const report::FontSpec kTitleFont{report::FaceRole::Ming, 18, false};
const report::FontSpec kTextFont{report::FaceRole::Ming, 10, false};
const report::FontSpec kClassFont{report::FaceRole::Ming, 11, true};

// The field order must match rowOf, which fills each row by position.
const QStringList kFields = {QStringLiteral("Num_1"),      QStringLiteral("Num_2"),
                             QStringLiteral("CName"),      QStringLiteral("Moneys"),
                             QStringLiteral("Num_p"),      QStringLiteral("Num_0"),
                             QStringLiteral("className"),  QStringLiteral("groupName"),
                             QStringLiteral("classTotal"), QStringLiteral("groupTotal")};

std::function<QString(const QVariant&)> amountText(int decimals, bool blankZero) {
    return [decimals, blankZero](const QVariant& v) {
        const core::Money m = report::moneyOf(v);
        // Only detail balances blank a zero; totals print zero as digits.
        return blankZero && m.isZero() ? QString() : shell::FormatAmountDigits(m, decimals);
    };
}

Item amountField(const QString& name, double left, int decimals, bool blankZero) {
    // The item sits 0.8 mm down its band, right-aligned across the 32 mm amount width.
    Item item = report::field(name, left, 0.8, kAmountWidth, report::kRight, kTextFont);
    item.format = amountText(decimals, blankZero);
    return item;
}

// name + suffix, or the bare word without a name.
Item footerCaption(const QString& nameField, double left, const QString& suffix,
                   report::FontSpec font) {
    // The width kAmount - left stops the caption at the amount column.
    Item item = report::field(nameField, left, 0.8, kAmount - left, report::kLeft, font);
    item.format = [suffix](const QVariant& v) {
        const QString name = v.toString();
        // A row with no name prints the bare 合計 without the suffix.
        return name.isEmpty() ? QStringLiteral("合計") : name + suffix;
    };
    return item;
}

report::Band pageHeader(const BalanceSheet& sheet, const StatementPrint& print) {
    report::Band band;
    // The title rows sit at 0 and 9, the date and report-form row at 20, the page number at 25.5,
    // and the captions at 32 between rules at 31 and 37.
    band.height = 38;
    band.items << report::label(print.companyName, 0, 0, kEnd, report::kCentre, kTitleFont)
               << report::label(balanceSheetTitle(sheet), 0, 9, kEnd, report::kCentre, kTitleFont)
               << report::label(QStringLiteral("終止月份：") + print.reportDate, 0, 20, 80)
               << report::label(QStringLiteral("(報告式)"), 0, 20, kEnd, report::kCentre);
    // Starting at kClassTotal - 30 = 133 with width 63, the date and page number end right-aligned
    // at 196, the right edge of the rules.
    Item printed = report::systemVariable(report::Variable::PrintDate, kClassTotal - 30, 20, 63,
                                          report::kRight);
    // The caption carries %1 for the variable's value.
    printed.text = QStringLiteral("製表日期：%1");
    Item page = report::systemVariable(report::Variable::PageNumber, kClassTotal - 30, 25.5, 63,
                                       report::kRight);
    page.text = QStringLiteral("頁次：%1");
    band.items
        << printed << page << report::line(0, 31, kEnd, 31)
        << report::label(QStringLiteral("科  目  名  稱"), 0, 32, kAmount, report::kCentre)
        << report::label(QStringLiteral("金  額"), kAmount, 32, kAmountWidth, report::kCentre)
        << report::label(QStringLiteral("合  計"), kGroupTotal, 32, kAmountWidth, report::kCentre)
        << report::label(QStringLiteral("總  計"), kClassTotal, 32, kAmountWidth, report::kCentre)
        << report::line(0, 37, kEnd, 37);
    return band;
}

// Breaks whenever Num_p changes; the header shows the class name in bold.
report::Group classGroup(int decimals) {
    report::Group g;
    g.name = QStringLiteral("class");
    g.breakField = QStringLiteral("Num_p");
    g.header.height = kLine + 1;
    g.header.items << report::field(QStringLiteral("className"), 0, 1.3, kAmount, report::kLeft,
                                    kClassFont);
    g.footer.height = kLine + 2;
    // The footer's rule spans only the 總  計 column, drawn above the class total.
    g.footer.items << report::line(kClassTotal, 0.3, kEnd, 0.3)
                   << footerCaption(QStringLiteral("className"), 0, QStringLiteral(" 合計"),
                                    kClassFont)
                   << amountField(QStringLiteral("classTotal"), kClassTotal, decimals, false);
    return g;
}

report::Group groupGroup(int decimals) {
    report::Group g;
    g.name = QStringLiteral("group");
    g.breakField = QStringLiteral("Num_0");
    g.header.height = kLine;
    // Group names indent 5 mm under the class name.
    g.header.items << report::field(QStringLiteral("groupName"), 5, 0.8, kAmount - 5, report::kLeft,
                                    kTextFont);
    g.footer.height = kLine;
    // The rule runs from 130 to 162 mm, exactly the 32 mm 合  計 column.
    g.footer.items << report::line(kGroupTotal, 0.3, kClassTotal - 1, 0.3)
                   << footerCaption(QStringLiteral("groupName"), 5, QStringLiteral(" 合計 "),
                                    kTextFont)
                   << amountField(QStringLiteral("groupTotal"), kGroupTotal, decimals, false);
    return g;
}

report::Band detailBand(int decimals) {
    report::Band band;
    band.height = kLine;
    // Num_1 spans 10 to 26 mm, Num_2 27 to 49 and CName 50 to 96, each 1 mm clear of the next.
    band.items << report::field(QStringLiteral("Num_1"), 10, 0.8, 16, report::kLeft, kTextFont)
               << report::field(QStringLiteral("Num_2"), 27, 0.8, 22, report::kLeft, kTextFont)
               << report::field(QStringLiteral("CName"), 50, 0.8, kAmount - 51, report::kLeft,
                                kTextFont)
               << amountField(QStringLiteral("Moneys"), kAmount, decimals, true);
    return band;
}

report::Band summaryBand(const BalanceSheet& sheet, int decimals) {
    report::Band band;
    band.height = kLine + 3;
    // The closing total is formatted here from the sheet, not read from a row, so it prints once
    // whatever the rows hold.
    Item total = report::label(shell::FormatAmountDigits(sheet.closingTotal, decimals), kClassTotal,
                               1.8, kAmountWidth, report::kRight, kClassFont);
    // Two rules at 0.3 and 1 mm double-underline the 總  計 column above the total.
    band.items << report::line(kClassTotal, 0.3, kEnd, 0.3) << report::line(kClassTotal, 1, kEnd, 1)
               << report::label(sheet.closingCaption, 0, 1.8, kClassTotal, report::kLeft,
                                kClassFont)
               << total;
    return band;
}

QVariantList rowOf(const BalanceSheet& sheet, const BalanceSheetLine& line) {
    // Class and group totals repeat on every row of their class or group, so whichever row a
    // footer reads gives the same figure that the spreadsheet and the CSV show.
    return {line.Num_1,
            line.Num_2,
            line.CName,
            line.Moneys.toStored(),
            line.Num_p,
            line.Num_0,
            sheet.names.group(line.Num_p),
            sheet.names.group(line.Num_0),
            sheet.classTotals.value(line.Num_p).toStored(),
            sheet.groupTotals.value(line.Num_0).toStored()};
}

} // namespace

// Any level other than Detail is titled as the general-ledger sheet.
QString balanceSheetTitle(const BalanceSheet& sheet) {
    return sheet.level == BalanceSheetLevel::Detail ? QStringLiteral("資產負債表-明細科目")
                                                    : QStringLiteral("資產負債表-總帳科目");
}

report::PageSetup balanceSheetPage(const QString& paper) {
    report::PageSetup page;
    // The margins are the same for every paper.
    page.leftMm = page.rightMm = 6.35;
    page.topMm = 6;
    page.bottomMm = 10;
    // Starts from the design page; the names below are matched exactly, so any other string, "a4"
    // included, keeps 215.9 x 279.4.
    page.paperWidthMm = 215.9;
    page.paperHeightMm = 279.4;
    if (paper == QLatin1String("A4")) {
        page.paperHeightMm = 297;
        page.paperWidthMm = 210;
    } else if (paper == QLatin1String("Letter")) {
        page.paperHeightMm = 279;
        page.paperWidthMm = 216;
    } else if (paper == QLatin1String("Mid")) {
        page.paperHeightMm = 139.5;
        page.paperWidthMm = 216;
    }
    return page;
}

report::Layout balanceSheetLayout(const BalanceSheet& sheet, const QString& paper,
                                  const StatementPrint& print) {
    report::Layout layout;
    layout.documentTitle = balanceSheetTitle(sheet);
    layout.page = balanceSheetPage(paper);
    layout.pageHeader = pageHeader(sheet, print);
    // The class group goes first, which makes it the outer break around each group.
    layout.groups << classGroup(print.decimals) << groupGroup(print.decimals);
    layout.detail = detailBand(print.decimals);
    layout.summary = summaryBand(sheet, print.decimals);
    // The footer spans the full 196 mm width.
    layout.pageFooter = signatureFooter(print.signature, print.userName, kEnd);
    return layout;
}

core::Result<report::Document> renderBalanceSheet(const BalanceSheet& sheet, const QString& paper,
                                                  const StatementPrint& print) {
    QList<QVariantList> rows;
    // One row per line, in the sheet's order, which the class and group breaks rely on.
    rows.reserve(sheet.column.lines.size());
    for (const BalanceSheetLine& line : sheet.column.lines)
        rows << rowOf(sheet, line);
    report::TableDataSource source(kFields, rows);
    report::RenderOptions options;
    // The print date and its text form reach the 製表日期 variable through the options.
    options.printDate = print.printDate;
    options.dateText = print.printDateText;
    return report::render(balanceSheetLayout(sheet, paper, print), source, options);
}

} // namespace statements
