// budgetreportlayout.cpp: the layout, CSV rows and workbook of the annual budget report
// (contract in budgetreportlayout.h).
// Invariants:
//   (1) The columns (258 mm) fit the narrowest landscape page (Letter: 266.7 mm between the
//       margins).
//   (2) The layout, the CSV and the workbook print the same rows (printedRows()) with the same
//       amount texts, so the three never disagree.

#include "budgets/budgetreportlayout.h"

#include "books/bookfooter.h"
#include "books/bookreportparts.h"
#include "budgets/budgetreport.h"
#include "report/datasource.h"
#include "report/engine.h"
#include "report/tablebands.h"
#include "shell/amountformats.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"

namespace budgets {

namespace {

using report::ColumnSpec;

// The heading row starts 22 mm down the page header, below the title lines at 0, 7 and 15 mm. The
// header band is this plus one heading row: 22 + 5.5 + 1 = 28.5 mm.
constexpr double kHeadingTop = 22;
// Height of each detail row. The heading row takes this plus 1 mm.
constexpr double kRowHeight = 5.5;
// Height of the department group header. Its field is placed 2 mm down inside it.
constexpr double kGroupHeight = 8;
// Width of each of the twelve period columns. With the fixed columns this gives 20 + 30 + 8 + 12 ×
// 15 + 20 = 258 mm.
constexpr double kAmountWidth = 15;
const report::FontSpec kTitleFont{report::FaceRole::Ming, 14, false};
// Passed for the whole detail row, so the account, name and item fields use 8 pt as well.
const report::FontSpec kAmountFont{report::FaceRole::Ming, 8, false};

// Zero-padded two-digit field names. Column 0 gives "a01" and the year column (index 12) gives
// "a13".
QString amountField(int column) {
    return QStringLiteral("a%1").arg(column + 1, 2, 10, QLatin1Char('0'));
}

// Four text fields first, then the thirteen amount fields. This is the same order in which
// rowValues() builds each value list.
QStringList fieldNames() {
    QStringList names{QStringLiteral("group"), QStringLiteral("account"), QStringLiteral("name"),
                      QStringLiteral("item")};
    for (int i = 0; i < kAmountColumns; ++i)
        names << amountField(i);
    return names;
}

// There is no column for "group". It appears only in the department group header, and as the first
// column of the CSV and the workbook.
QList<ColumnSpec> columns() {
    QList<ColumnSpec> cols{
        {20, QStringLiteral("科目代號"), QStringLiteral("account")},
        {30, QStringLiteral("科目名稱"), QStringLiteral("name")},
        {8, QStringLiteral("項目"), QStringLiteral("item"), Qt::AlignHCenter},
    };
    // Each period column is headed by periodText(). The thirteenth amount column holds the year
    // total and is 20 mm wide.
    for (int i = 0; i < kPeriods; ++i)
        cols << ColumnSpec{kAmountWidth, periodText(i + 1), amountField(i), Qt::AlignRight};
    cols << ColumnSpec{20, QStringLiteral("全年"), amountField(kPeriods), Qt::AlignRight};
    return cols;
}

// The layout and the CSV both format amounts through this one function, so the same decimals give
// the same texts.
QString amountText(core::Money amount, int decimals) {
    return shell::FormatAmountDigits(amount, decimals);
}

// The printed rows as the data source's values and the CSV's texts (2).
QList<QVariantList> rowValues(const BudgetReport& report, int decimals) {
    // Each entry holds 17 values: group, account, name and item, then the thirteen amounts as
    // formatted strings, not numbers.
    QList<QVariantList> values;
    for (const BudgetPrintedRow& row : printedRows(report)) {
        QVariantList v{row.group, row.account, row.name, row.item};
        for (const core::Money& m : row.amounts)
            v << amountText(m, decimals);
        values << v;
    }
    return values;
}

// Any kind other than ByDepartment is titled "(全公司)".
QString kindText(const BudgetReport& report) {
    return report.kind == BudgetReportKind::ByDepartment ? QStringLiteral("(各部門)")
                                                         : QStringLiteral("(全公司)");
}

// Item positions are in millimetres within the band. The width is the sum of the column widths, so
// the centred titles line up over the table.
report::Band pageHeader(const BudgetReport& report, const BudgetReportNames& names) {
    const double width = report::totalWidth(columns());
    report::Band band;
    band.height = kHeadingTop + kRowHeight + 1;
    band.items << report::label(names.companyName, 0, 0, width, report::kCentre, kTitleFont)
               << report::label(QStringLiteral(" 年 度 預 算 表 ") + kindText(report), 0, 7, width,
                                report::kCentre, kTitleFont)
               << report::label(QStringLiteral("會計年度 ") + report.year, 0, 15, 60);
    // The label text is a template; the print date goes where %1 stands.
    report::Item printed = report::systemVariable(report::Variable::PrintDate, 80, 15, 60);
    printed.text = QStringLiteral("製表日期 : %1");
    // The page description is right-aligned in the last 55 mm, ending at the table's right edge.
    band.items << printed
               << report::systemVariable(report::Variable::PageNofM, width - 55, 15, 55,
                                         report::kRight);
    // The heading row is 1 mm taller than a detail row.
    report::addHeadingRow(band, columns(), 0, kHeadingTop, kRowHeight + 1);
    return band;
}

report::Band detailBand() {
    report::Band band;
    band.height = kRowHeight;
    report::addFieldRow(band, columns(), 0, 0, kRowHeight, kAmountFont);
    return band;
}

// The block is a copy, so filling caption 5 leaves the caller's names untouched. Index 4 is the
// fifth pair.
report::Band pageFooter(const BudgetReportNames& names) {
    report::SignatureBlock block = names.signature;
    block.names[4] = names.userName; // caption 5 signs with the signed-in user
    return books::signatureFooter(block, report::totalWidth(columns()));
}

report::Layout layoutOf(const BudgetReport& report, const QString& paper,
                        const BudgetReportNames& names) {
    report::Layout layout;
    layout.documentTitle = budgetReportTitle(report);
    layout.page = books::bookPage(paper, true);
    layout.pageHeader = pageHeader(report, names);
    // Every printed row of a department carries the same group text. Breaking on "group" therefore
    // starts one group, on a new page, for each department.
    if (report.kind == BudgetReportKind::ByDepartment) {
        report::Group department;
        department.name = QStringLiteral("department");
        department.breakField = QStringLiteral("group");
        department.newPage = true;
        department.header.height = kGroupHeight;
        // The group text is printed 2 mm down in a 120 mm field.
        department.header.items << report::field(QStringLiteral("group"), 0, 2, 120);
        layout.groups << department;
    }
    layout.detail = detailBand();
    layout.pageFooter = pageFooter(names);
    layout.twoPass = true;
    return layout;
}

} // namespace

// The title has no spacing between characters. It is used as the document title, the workbook
// title and the saved file's name.
QString budgetReportTitle(const BudgetReport& report) {
    return QStringLiteral("年度預算表") + kindText(report);
}

// The values are built once, wrapped as a table source and rendered. Any render error comes back
// in the Result.
core::Result<report::Document> renderBudgetReport(const BudgetReport& report, const QString& paper,
                                                  const BudgetReportNames& names, QDate printDate) {
    const QList<QVariantList> values = rowValues(report, names.decimals);
    report::TableDataSource source(fieldNames(), values);
    report::RenderOptions options;
    options.printDate = printDate;
    options.dateText = names.printDateText;
    return report::render(layoutOf(report, paper, names), source, options);
}

// The heading is "部門" followed by the layout's column headings. Each line has the 17 values of one
// printed row, with amounts as the same formatted text the layout prints.
QList<QStringList> budgetReportCsvRows(const BudgetReport& report, int decimals) {
    QStringList heading{QStringLiteral("部門")};
    for (const ColumnSpec& col : columns())
        heading << col.heading;
    QList<QStringList> lines{heading};
    for (const QVariantList& v : rowValues(report, decimals)) {
        QStringList line;
        for (const QVariant& value : v)
            line << value.toString();
        lines << line;
    }
    return lines;
}

report::Spreadsheet budgetReportSheet(const BudgetReport& report, const BudgetReportNames& names,
                                      QDate today) {
    using report::HAlign;
    report::Spreadsheet s(QStringLiteral("年度預算表"));
    const QList<ColumnSpec> cols = columns();
    // The 16 layout columns plus the group column in A give 17.
    const int lastColumn = static_cast<int>(cols.size()) + 1; // the group comes first
    // The column is a single letter computed from 'A', so this holds only up to 26 columns. Here
    // 'A' + 16 gives "Q".
    const QString last = QString(QChar(u'A' + lastColumn - 1));
    // Rows 1 and 2 are merged across A..last and centred, for the company name and the title.
    for (int row = 1; row <= 2; ++row) {
        const QString range = QStringLiteral("A%1:%2%1").arg(row).arg(last);
        s.merge(range);
        s.setAlignment(range, HAlign::Centre);
    }
    s.setText(1, 1, names.companyName);
    s.setFontSize(u"A1", 16);
    s.setText(2, 1, budgetReportTitle(report));
    s.setFontSize(u"A2", 14);
    s.setText(3, 1, QStringLiteral("會計年度 ") + report.year);
    // The date comes from the `today` argument, formatted yyyy/MM/dd. It does not use
    // names.printDateText, which the printed layout uses.
    s.setText(4, 1, QStringLiteral("製表日期：") + today.toString(u"yyyy/MM/dd"));
    s.setColumnWidth(u"A", 18);
    s.setColumnWidth(u"B", 14);
    s.setColumnWidth(u"C", 20);
    s.setColumnWidth(u"D", 6);
    // The group, account, name and item columns are given the text format "@".
    s.setNumberFormat(u"A:D", QStringLiteral("@"));
    const QString amounts = QStringLiteral("E:%1").arg(last);
    s.setColumnWidth(amounts, 12);
    s.setAlignment(amounts, HAlign::Right);
    // Decimals 0 gives "#,##0" and 1 gives "#,##0.0". Any other value gives two decimals.
    s.setNumberFormat(amounts, names.decimals == 0   ? QStringLiteral("#,##0")
                               : names.decimals == 1 ? QStringLiteral("#,##0.0")
                                                     : QStringLiteral("#,##0.00"));
    s.setCenterFooter(QStringLiteral("第 &P 頁"));
    s.setFitToPageWidth(true);

    s.setText(5, 1, QStringLiteral("部門"));
    for (int c = 0; c < cols.size(); ++c)
        s.setText(5, c + 2, cols[c].heading);
    // %1 is replaced by the last letter and the "5" stays literal, so with 17 columns the range is
    // "A5:Q5".
    s.setBorders(QStringLiteral("A5:%15").arg(last), report::EdgeTop | report::EdgeBottom);
    // Data rows start under the heading in row 5.
    int row = 6;
    for (const BudgetPrintedRow& r : printedRows(report)) {
        s.setText(row, 1, r.group);
        s.setText(row, 2, r.account);
        s.setText(row, 3, r.name);
        s.setText(row, 4, r.item);
        // The amounts fill columns E onward as numbers. Each is rounded half away from zero to the
        // chosen decimals before conversion to the stored double.
        for (int i = 0; i < kAmountColumns; ++i)
            s.setNumber(
                row, 5 + i,
                r.amounts[i].rounded(names.decimals, core::Rounding::HalfAwayFromZero).toStored());
        ++row;
    }
    return s;
}

core::Result<QString> saveBudgetReportSheet(const BudgetReport& report,
                                            const BudgetReportNames& names,
                                            const shell::SessionContext& session,
                                            shell::Prompter& prompter) {
    // The date on the sheet is the session clock's day.
    const report::Spreadsheet sheet = budgetReportSheet(report, names, session.clock.today());
    core::Result<QString> target = report::documentsPathFor(budgetReportTitle(report));
    // If no target path can be found, its error takes the same warning path as a failed save.
    core::Status saved = target ? sheet.save(*target) : core::Status(target.error());
    if (!saved) {
        prompter.warning(report::spreadsheetFailureMessage(saved.error()));
        return saved.error();
    }
    prompter.information(report::spreadsheetSavedMessage(*target));
    return *target;
}

} // namespace budgets
