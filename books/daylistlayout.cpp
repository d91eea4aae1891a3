// daylistlayout.cpp: the layout of the printed daily summary and its run.
// Invariants:
//   (1) The columns fit the narrowest portrait page (A4: 197.3 mm between the margins).
//   (2) The four amount and count cells take their text from the row's side alone.
// Rows: daylist.cpp. Engine: report/engine.h.

#include "books/daylistlayout.h"

#include "books/bookreportparts.h"
#include "books/daylist.h"
#include "report/datasource.h"
#include "report/engine.h"
#include "report/tablebands.h"
#include "shell/amountformats.h"

namespace books {

namespace {

using report::ColumnSpec;
using report::Item;

// These index columns(). The four side columns drive both the detail cells and the text lines of
// dayListPrintedRows.
enum Column { Account, Name, DebitTotal, CreditTotal, DebitCount, CreditCount, ColumnCount };

// Widths sum to 40+56+30+30+19+19 = 194 mm, inside A4's 197.3 mm as invariant (1) requires. No
// field names are given because detailBand places every cell itself.
QList<ColumnSpec> columns() {
    return {
        {40, QStringLiteral("會  計  科  目")}, {56, QStringLiteral("科  目  名  稱")},
        {30, QStringLiteral("借  方  合  計")}, {30, QStringLiteral("貸  方 合 計")},
        {19, QStringLiteral("借方筆數")},       {19, QStringLiteral("貸方筆數")},
    };
}

constexpr double kHeadingTop = 22;
constexpr double kRowHeight = 6;
constexpr double kTextTop = 1;
const report::FontSpec kTitleFont{report::FaceRole::Ming, 14, false};

// Both helpers already apply the cell inset (left edge plus inset, width less two insets), so
// items built from them are inset on both sides.
double columnX(int column) {
    return report::columnLeft(columns(), column) + report::kCellInsetMm;
}

double cellWidth(int column) {
    return columns()[column].width - 2 * report::kCellInsetMm;
}

// The text of a side cell of a row (2).
QString sideCell(const DayListRow& row, int column, const QString& format) {
    // own is true when the column's side matches the row's: a debit column on a 借 row, or a credit
    // column on any other row. Example: a 貸 row with summoney 300 and counts 4 gives 0, 300 in the
    // amount format, 0 and 4 across the four columns.
    const bool own = (column == DebitTotal || column == DebitCount) == row.isDebit();
    if (!own)
        return QStringLiteral("0");
    if (column == DebitTotal || column == CreditTotal)
        return shell::FormatAmount(row.summoney, format);
    return QString::number(row.counts);
}

// Rebuilds only the three fields sideCell reads from the engine's current row. The cells therefore
// depend on nothing else, as invariant (2) says.
DayListRow rowOf(const report::PrintContext& c) {
    DayListRow row;
    row.DC = c.text(u"DC");
    row.summoney = c.money(u"summoney");
    row.counts = c.value(u"counts").toInt();
    return row;
}

report::Band pageHeader(const DayListNames& names, const QString& day) {
    const double width = report::totalWidth(columns());
    report::Band band;
    // 29 mm: the title lines above kHeadingTop (22) plus the 7 mm heading row.
    band.height = kHeadingTop + kRowHeight + 1;
    band.items << report::label(names.companyName, 0, 0, width, report::kCentre, kTitleFont)
               << report::label(QStringLiteral("  日  計  表  "), 0, 7, width, report::kCentre,
                                kTitleFont)
               << report::label(QStringLiteral("列印期間 ") + day, 0, 15, 70);
    Item printed = report::systemVariable(report::Variable::PrintDate, 70, 15, 70);
    printed.text = QStringLiteral("製表日期 : %1");
    band.items << printed
               << report::systemVariable(report::Variable::PageNofM, width - 60, 15, 60,
                                         report::kRight);
    report::addHeadingRow(band, columns(), 0, kHeadingTop, kRowHeight + 1);
    return band;
}

report::Band detailBand(const DayListNames& names) {
    report::Band band;
    band.height = kRowHeight;
    // The account column holds two fields: num_1 in its first 14 mm and num_2 from 15 mm to the
    // cell's end.
    band.items << report::field(QStringLiteral("num_1"), columnX(Account), kTextTop, 14)
               << report::field(QStringLiteral("num_2"), columnX(Account) + 15, kTextTop,
                                cellWidth(Account) - 15)
               << report::field(QStringLiteral("CName"), columnX(Name), kTextTop, cellWidth(Name));
    const QString format = names.amountFormat;
    for (int column : {DebitTotal, CreditTotal, DebitCount, CreditCount}) {
        // Each side cell starts as an empty label and gets its text from its hook at print time.
        // The names run side2 to side5, following the enum values.
        Item cell = report::label({}, columnX(column), kTextTop, cellWidth(column), report::kRight);
        cell.name = QStringLiteral("side%1").arg(column);
        cell.beforePrint = [column, format](report::ItemState& s, const report::PrintContext& c) {
            s.text = sideCell(rowOf(c), column, format);
        };
        band.items << cell;
    }
    return band;
}

report::Group dayGroup(const DayListNames& names) {
    report::Group group;
    group.name = QStringLiteral("notedate");
    // Each date gets its own group and starts a new page; the group's footer prints that date's
    // totals.
    group.breakField = QStringLiteral("notedate");
    group.newPage = true;
    group.footer.height = kRowHeight + 3;
    const double top = 1 + kTextTop;
    const double width = report::totalWidth(columns());
    auto format = [f = names.amountFormat](core::Money m) { return shell::FormatAmount(m, f); };
    // dayDebit and dayCredit must match the names of the SumDefs added in dayListLayout over
    // dmoney and cmoney. The footer prints them in the session amount format.
    Item debit =
        report::sumOf(QStringLiteral("dayDebit"), columnX(DebitTotal), top, cellWidth(DebitTotal));
    debit.moneyFormat = format;
    Item credit = report::sumOf(QStringLiteral("dayCredit"), columnX(CreditTotal), top,
                                cellWidth(CreditTotal));
    credit.moneyFormat = format;
    group.footer.items << report::line(0, 0.5, width, 0.5)
                       << report::label(QStringLiteral("合計"), columnX(Name), top, cellWidth(Name),
                                        report::kCentre)
                       << debit << credit;
    // Double rules go under the two amount totals only; the count columns get no total.
    for (int column : {DebitTotal, CreditTotal})
        report::addDoubleRule(group.footer, columnX(column), cellWidth(column),
                              top + kRowHeight - 1);
    return group;
}

report::Band pageFooter(const DayListNames& names) {
    const double width = report::totalWidth(columns());
    report::Band band;
    band.height = 12;
    Item more = report::label(QStringLiteral("續下頁"), 0, 0, width, report::kCentre);
    // Visible only while group 0, the layout's single date group, is reported open when the footer
    // prints.
    more.beforePrint = [](report::ItemState& s, const report::PrintContext& c) {
        s.visible = c.groupOpen(0);
    };
    band.items << more;
    const QStringList captions{QStringLiteral("核准"), QStringLiteral("會計"),
                               QStringLiteral("覆核"), QStringLiteral("出納"),
                               QStringLiteral("登帳"), QStringLiteral("製單")};
    // Signers pair with captions by index. 會計 takes the accountant, and 登帳 and 製單 take the
    // signed-in user. The other three print only their caption followed by a space.
    const QStringList signers{{}, names.accountant, {}, {}, names.userName, names.userName};
    // Six slots of 194 / 6 ≈ 32.3 mm, each label 1 mm narrower to leave a gap.
    const double step = width / captions.size();
    for (int i = 0; i < captions.size(); ++i)
        band.items << report::label(captions[i] + QLatin1Char(' ') + signers[i], i * step, 6,
                                    step - 1);
    return band;
}

} // namespace

report::Layout dayListLayout(const QString& paper, const DayListNames& names, const QString& day) {
    report::Layout layout;
    layout.documentTitle = QStringLiteral("日計表");
    layout.page = bookPage(paper);
    layout.pageHeader = pageHeader(names, day);
    layout.groups << dayGroup(names);
    layout.detail = detailBand(names);
    layout.pageFooter = pageFooter(names);
    // The sums run over the derived dmoney and cmoney fields and are scoped to the group. Their
    // names are the ones the date footer's sumOf items read.
    layout.sums << report::SumDef{QStringLiteral("dayDebit"),
                                  QStringLiteral("dmoney"),
                                  {},
                                  report::SumScope::Group,
                                  0}
                << report::SumDef{QStringLiteral("dayCredit"),
                                  QStringLiteral("cmoney"),
                                  {},
                                  report::SumScope::Group,
                                  0};
    return layout;
}

core::Result<report::Document> renderDayList(const QList<DayListRow>& rows, const QString& paper,
                                             const DayListNames& names, QDate printDate) {
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (const DayListRow& row : rows)
        values << dayListValues(row);
    report::TableDataSource source(dayListFields(), values);
    report::RenderOptions options;
    options.printDate = printDate;
    options.dateText = names.printDateText;
    // The period text is the first row's printedDate; with no rows it is blank.
    const QString day = rows.isEmpty() ? QString() : rows.front().printedDate;
    return report::render(dayListLayout(paper, names, day), source, options);
}

QList<QStringList> dayListPrintedRows(const QList<DayListRow>& rows, const QString& amountFormat) {
    QList<QStringList> lines;
    QStringList heading;
    for (const ColumnSpec& col : columns())
        heading << col.heading;
    lines << heading;
    core::Money debit, credit;
    for (const DayListRow& row : rows) {
        // The account is one cell, num_1 and num_2 joined by a space, under the single 會計科目
        // heading.
        QStringList line{row.num_1 + QLatin1Char(' ') + row.num_2, row.CName};
        for (int column : {DebitTotal, CreditTotal, DebitCount, CreditCount})
            line << sideCell(row, column, amountFormat);
        lines << line;
        // These totals run over every row passed in, not per date, and the total line leaves both
        // count cells empty.
        debit += row.dmoney();
        credit += row.cmoney();
    }
    lines << QStringList{{},
                         QStringLiteral("合計"),
                         shell::FormatAmount(debit, amountFormat),
                         shell::FormatAmount(credit, amountFormat),
                         {},
                         {}};
    return lines;
}

} // namespace books
