// trialbalancelayout.cpp: the layout of the printed trial balance and its run.
// Invariants:
//   (1) The columns fit the narrowest portrait page (A4: 197.3 mm between the margins).
//   (2) The totals are the book's own sums (trialbalance.h), the same figures as the CSV and
//       the spreadsheet.
//   (3) A closed year's adjusted book states the closing's profit on its own line, in the
//       column that lacks it, before "合 計", whose totals hold it: both columns end equal.
// Rows: trialbalance.cpp. Engine: report/engine.h.

#include "books/trialbalancelayout.h"

#include "books/bookreportparts.h"
#include "books/trialbalance.h"
#include "report/datasource.h"
#include "report/engine.h"
#include "report/tablebands.h"
#include "shell/amountformats.h"

namespace books {

namespace {

using report::ColumnSpec;
using report::Item;

// These index columns(), and cellX, cellWidth and the Debit/Credit formatters rely on that order.
enum Column { Account, Name, Debit, Credit, ColumnCount };

// Widths 40 + 74 + 40 + 40 = 194 fit the 197.3 available on A4. decimals matters only to the
// amount formatters; callers that need only positions or headings use the default. The account
// column has no field of its own: detailBand places num_1 and num_2 inside it.
QList<ColumnSpec> columns(int decimals = 0) {
    // A null side gives "0"; otherwise the value is read back as Money and printed with the book's
    // decimals.
    auto amount = [decimals](const QVariant& v) {
        return trialAmountText(v.isNull() ? std::nullopt : std::optional(report::moneyOf(v)),
                               decimals);
    };
    QList<ColumnSpec> cols{
        {40, QStringLiteral(" 會 計 科 目 ")},
        {74, QStringLiteral("       科  目  名  稱        "), QStringLiteral("CName")},
        {40, QStringLiteral("    借 方 金 額 "), QStringLiteral("tempdmoney"), Qt::AlignRight},
        {40, QStringLiteral("    貸 方 金 額"), QStringLiteral("tempCmoney"), Qt::AlignRight},
    };
    cols[Debit].format = amount;
    cols[Credit].format = amount;
    return cols;
}

constexpr double kHeadingTop = 22;
constexpr double kRowHeight = 6.5;
constexpr double kTextTop = 1.2;
const report::FontSpec kTitleFont{report::FaceRole::Ming, 14, false};
const report::FontSpec kTotalFont{report::FaceRole::Ming, 12, false};

// The inset is taken off both sides, so labels and fields stay inside the ruled cell.
double cellX(int column) {
    return report::columnLeft(columns(), column) + report::kCellInsetMm;
}

double cellWidth(int column) {
    return columns()[column].width - 2 * report::kCellInsetMm;
}

// The title lines sit at 0 and 7, and the period, print date and page number share the line at 15,
// above the heading row at 22.
report::Band pageHeader(const TrialBalance& book, const TrialBalanceNames& names) {
    const double width = report::totalWidth(columns());
    report::Band band;
    band.height = kHeadingTop + kRowHeight + 1;
    band.items << report::label(names.companyName, 0, 0, width, report::kCentre, kTitleFont)
               << report::label(trialBalanceHeading(book.kind), 0, 7, width, report::kCentre,
                                kTitleFont)
               << report::label(QStringLiteral("列印期間 ") + names.periodFrom +
                                    QStringLiteral(" 至 ") + names.periodTo,
                                0, 15, 80);
    Item printed = report::systemVariable(report::Variable::PrintDate, 80, 15, 60);
    printed.text = QStringLiteral("製表日期 : %1");
    band.items << printed
               << report::systemVariable(report::Variable::PageNofM, width - 55, 15, 55,
                                         report::kRight);
    report::addHeadingRow(band, columns(), 0, kHeadingTop, kRowHeight + 1);
    return band;
}

// num_1 is 15 wide and num_2 starts 16 further in, so the account prints as "num_1 num_2",
// matching the CSV's text.
report::Band detailBand(const TrialBalanceNames& names) {
    report::Band band;
    band.height = kRowHeight;
    report::addFieldRow(band, columns(names.decimals), 0, 0, kRowHeight);
    band.items << report::field(QStringLiteral("num_1"), cellX(Account), kTextTop, 15)
               << report::field(QStringLiteral("num_2"), cellX(Account) + 16, kTextTop,
                                cellWidth(Account) - 16);
    return band;
}

// The lines under the rows: the closing's line when the book has one, then "合 計" with
// totals that hold it, so that both columns end equal.
QList<QStringList> footerLines(const TrialBalance& book, const TrialBalanceNames& names) {
    // Trace: row credits exceed debits by 1000 and the profit is +1000. The closing line shows
    // 1000 under debit, and both totals then end equal. A profit of exactly zero gives onDebit
    // false, so "0" appears in the credit column.
    auto amount = [&](core::Money m) { return shell::FormatAmount(m, names.amountFormat); };
    QList<QStringList> lines;
    if (book.closingProfit) {
        const core::Money debit = book.closingDebit();
        const core::Money credit = book.closingCredit();
        const bool onDebit = debit != core::Money();
        lines << QStringList{{},
                             QString::fromUtf16(kClosingProfitCaption),
                             onDebit ? amount(debit) : QString(),
                             onDebit ? QString() : amount(credit)};
    }
    // Without a closing, closingDebit and closingCredit are zero and the totals are the bare
    // column sums.
    lines << QStringList{{},
                         QStringLiteral("合 計"),
                         amount(book.debitTotal() + book.closingDebit()),
                         amount(book.creditTotal() + book.closingCredit())};
    return lines;
}

report::Group wholeBook(const TrialBalance& book, const TrialBalanceNames& names) {
    report::Group group;
    group.name = QStringLiteral("company");
    // The break value never changes, so the group spans the whole book and its footer prints once,
    // after the last row.
    group.breakValue = [company = names.companyName](const report::PrintContext&) {
        return company;
    };
    group.keepTogether = true;
    double top = 1.5;
    report::Band& footer = group.footer;
    // The footer grows by one row height when the closing line is present, and the total row moves
    // down by the same amount.
    footer.height = kRowHeight + 3;
    const QList<QStringList> lines = footerLines(book, names);
    if (book.closingProfit) { // (3)
        footer.height += kRowHeight;
        footer.items
            << report::label(lines[0][1], cellX(Name), top, cellWidth(Name), report::kCentre)
            << report::label(lines[0][2], cellX(Debit), top, cellWidth(Debit), report::kRight)
            << report::label(lines[0][3], cellX(Credit), top, cellWidth(Credit), report::kRight);
        top += kRowHeight;
    }
    // The last line is always "合 計", whether or not a closing line comes before it.
    const QStringList& total = lines.back();
    footer.items << report::label(total[1], cellX(Name), top, cellWidth(Name), report::kCentre,
                                  kTotalFont)
                 << report::label(total[2], cellX(Debit), top, cellWidth(Debit), report::kRight)
                 << report::label(total[3], cellX(Credit), top, cellWidth(Credit), report::kRight);
    // The double rule sits 0.5 above the bottom of the total row, under both amount cells.
    for (int column : {Debit, Credit})
        report::addDoubleRule(footer, cellX(column), cellWidth(column), top + kRowHeight - 0.5);
    return group;
}

// The width is split into five equal slots, each with a 15-wide caption and the name beside it.
// The first four names come from the signature; the fifth slot shows the user's name.
report::Band pageFooter(const TrialBalanceNames& names) {
    const double width = report::totalWidth(columns());
    report::Band band;
    band.height = 10;
    const double step = width / 5;
    for (int i = 0; i < 5; ++i) {
        const QString name = i == 4 ? names.userName : names.signature.names[i];
        band.items << report::label(names.signature.captions[i], i * step, 3, 15)
                   << report::label(name, i * step + 16, 3, step - 17);
    }
    return band;
}

} // namespace

QString trialBalanceHeading(TrialKind kind) {
    return kind == TrialKind::AfterClosing ? QStringLiteral(" 試  算  表 (結帳後) ")
                                           : QStringLiteral(" 試  算  表 (調整前後) ");
}

// A missing side prints "0" rather than a blank, both on paper and in the printed-rows text.
QString trialAmountText(const std::optional<core::Money>& amount, int decimals) {
    return amount ? shell::FormatAmountDigits(*amount, decimals) : QStringLiteral("0");
}

report::Layout trialBalanceLayout(const TrialBalance& book, const QString& paper,
                                  const TrialBalanceNames& names) {
    report::Layout layout;
    layout.documentTitle = QStringLiteral("試算表");
    layout.page = bookPage(paper);
    layout.pageHeader = pageHeader(book, names);
    layout.groups << wholeBook(book, names);
    layout.detail = detailBand(names);
    layout.pageFooter = pageFooter(names);
    layout.twoPass = true;
    return layout;
}

core::Result<report::Document> renderTrialBalance(const TrialBalance& book, const QString& paper,
                                                  const TrialBalanceNames& names, QDate printDate) {
    // Rows keep the book's order, and each row's values follow trialBalanceFields.
    QList<QVariantList> values;
    values.reserve(book.rows.size());
    for (const TrialBalanceRow& row : book.rows)
        values << trialBalanceValues(row);
    report::TableDataSource source(trialBalanceFields(), values);
    report::RenderOptions options;
    options.printDate = printDate;
    options.dateText = names.printDateText;
    return report::render(trialBalanceLayout(book, paper, names), source, options);
}

// Gives the printed text: trimmed headings, then account as "num_1 num_2" with "0" for an empty
// side, then the same footer lines as the printed book.
QList<QStringList> trialBalancePrintedRows(const TrialBalance& book,
                                           const TrialBalanceNames& names) {
    QList<QStringList> lines;
    QStringList heading;
    for (const ColumnSpec& col : columns())
        heading << col.heading.trimmed();
    lines << heading;
    for (const TrialBalanceRow& row : book.rows) {
        lines << QStringList{row.num_1 + QLatin1Char(' ') + row.num_2, row.CName,
                             trialAmountText(row.tempdmoney(), names.decimals),
                             trialAmountText(row.tempCmoney(), names.decimals)};
    }
    lines << footerLines(book, names);
    return lines;
}

} // namespace books
