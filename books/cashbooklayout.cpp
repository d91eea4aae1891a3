// cashbooklayout.cpp: the layout of the printed cash book and its run.
// Invariants:
//   (1) The columns fit the narrowest landscape page (Letter: 266.3 mm between the margins).
//   (2) Hooks read only the current and the previous row and the page state.
// Rows: cashbook.cpp. Engine: report/engine.h.

#include "books/cashbooklayout.h"

#include "books/bookreportparts.h"
#include "books/cashbook.h"
#include "report/datasource.h"
#include "report/engine.h"
#include "report/tablebands.h"
#include "shell/amountformats.h"

namespace books {

namespace {

using report::ColumnSpec;
using report::Item;

enum Column { Date, Number, Name, Memo, Dept, Debit, Credit, Project, Balance, ColumnCount };

// Widths in millimetres sum to 24+22+44+60+18+26+26+20+26 = 266, just inside Letter's 266.3 mm as
// invariant (1) needs, so widening any column overflows that page. Headings keep their padding
// spaces for print. The third value is the CashTemp field that each detail cell reads.
QList<ColumnSpec> columns() {
    return {
        {24, QStringLiteral("傳票日期 "), QStringLiteral("Notedate")},
        {22, QStringLiteral("傳票編號 "), QStringLiteral("Noteno")},
        {44, QStringLiteral("科   目   名   稱  "), QStringLiteral("DCName")},
        {60, QStringLiteral("摘        要            "), QStringLiteral("Memo")},
        {18, QStringLiteral("部門代號 "), QStringLiteral("Deptno")},
        {26, QStringLiteral("借方金額"), QStringLiteral("Dmoney"), Qt::AlignRight},
        {26, QStringLiteral("貸方金額"), QStringLiteral("Cmoney"), Qt::AlignRight},
        {20, QStringLiteral("專案代號 "), QStringLiteral("Prjno")},
        {26, QStringLiteral("累計餘額"), QStringLiteral("Moneys"), Qt::AlignRight},
    };
}

constexpr double kHeadingTop = 20;
constexpr double kRowHeight = 6;
constexpr double kTextTop = 1;
const report::FontSpec kTitleFont{report::FaceRole::Ming, 14, false};

double columnX(int column) {
    return report::columnLeft(columns(), column);
}

double columnWidth(int column) {
    return columns()[column].width;
}

// The right-aligned amount box starts at the column's bare left edge and is one inset narrower
// than the column, so its right edge lands at columnX + width − kCellInsetMm. That is the same
// edge as the inset detail fields (columnX + inset + width − 2·inset), so header and summary
// amounts line up under the rows.
Item amountCell(const QString& text, int column, double top) {
    return report::label(text, columnX(column), top, columnWidth(column) - report::kCellInsetMm,
                         report::kRight);
}

report::Band pageHeader(const CashBook& book, const CashBookNames& names) {
    const double width = report::totalWidth(columns());
    report::Band band;
    // 33 mm: 20 to the heading row, 7 for the heading row itself (kRowHeight + 1), and 6 for the
    // 前期餘額 line under it.
    band.height = kHeadingTop + 2 * kRowHeight + 1;
    band.items << report::label(QStringLiteral("現 金 簿"), 0, 0, width, report::kCentre,
                                kTitleFont)
               << report::label(names.companyName, 0, 7, width, report::kCentre);
    band.items << report::label(QStringLiteral("列印期間 ") + names.periodFrom +
                                    QStringLiteral(" 至 ") + names.periodTo,
                                0, 14, 110);
    Item printed = report::systemVariable(report::Variable::PrintDate, 110, 14, 70);
    printed.text = QStringLiteral("製表日期 : %1");
    band.items << printed
               << report::systemVariable(report::Variable::PageNofM, width - 70, 14, 70,
                                         report::kRight);
    report::addHeadingRow(band, columns(), 0, kHeadingTop, kRowHeight + 1);
    const double openingTop = kHeadingTop + kRowHeight + 1 + kTextTop;
    band.items << report::label(QStringLiteral("前期餘額"), columnX(Memo), openingTop,
                                columnWidth(Memo))
               << amountCell(shell::FormatAmount(book.opening, names.amountFormat), Balance,
                             openingTop);
    return band;
}

report::Band detailBand(const CashBookNames& names) {
    const double width = report::totalWidth(columns());
    report::Band band;
    band.height = kRowHeight;
    // (2): a date or number prints where a page starts or where it changes.
    auto startsOrChanges = [](QStringView field) {
        // Each call returns a hook for one field. The field name is copied into the closure so it
        // outlives the QStringView argument. Example: lines whose dates are A, A and B print the
        // date on the first and third lines only.
        return [f = field.toString()](report::ItemState& s, const report::PrintContext& c) {
            s.visible = c.firstOnPage() || c.previousValue(f).toString() != c.text(f);
        };
    };
    // The rule shares the date's hook, so rules separate days rather than single lines.
    Item rule = report::line(0, 0, width, 0);
    rule.name = QStringLiteral("dateRule");
    rule.beforePrint = startsOrChanges(u"Notedate");
    band.items << rule;
    const QString format = names.amountFormat;
    const QList<ColumnSpec> cols = columns();
    for (int i = 0; i < ColumnCount; ++i) {
        const ColumnSpec& col = cols[i];
        Item f = report::field(col.field, columnX(i) + report::kCellInsetMm, kTextTop,
                               col.width - 2 * report::kCellInsetMm, col.align | Qt::AlignTop);
        // Amount cells hold stored money values. moneyOf turns them back into Money, and the
        // result is formatted with the session pattern copied into the lambda.
        if (i == Debit || i == Credit || i == Balance)
            f.format = [format](const QVariant& v) {
                return shell::FormatAmount(report::moneyOf(v), format);
            };
        if (i == Date || i == Number)
            f.beforePrint = startsOrChanges(col.field);
        if (i == Memo) {
            f.sizeRule = report::SizeRule::ByteWidth;
            f.minSize = 6;
            f.maxSize = 12;
            f.emptySize = 10;
        }
        band.items << f;
    }
    return band;
}

report::Band summaryBand(const CashBook& book, const CashBookNames& names) {
    report::Band band;
    // 9 mm: a 6 mm text row starting at 2, the top rule at 0.5, and the double rule at 2 + 6 − 1 =
    // 7.
    band.height = kRowHeight + 3;
    const double top = 1 + kTextTop;
    band.items << report::line(0, 0.5, report::totalWidth(columns()), 0.5)
               << report::label(QStringLiteral("合 計"), columnX(Memo), top, columnWidth(Memo),
                                report::kCentre)
               << amountCell(shell::FormatAmount(book.received(), names.amountFormat), Debit, top)
               << amountCell(shell::FormatAmount(book.paid(), names.amountFormat), Credit, top)
               << amountCell(shell::FormatAmount(book.closing(), names.amountFormat), Balance, top);
    // Only the three totals get double rules, each starting 1 mm in from its column's left edge.
    for (int column : {Debit, Credit, Balance})
        report::addDoubleRule(band, columnX(column) + 1, columnWidth(column) - 1,
                              top + kRowHeight - 1);
    return band;
}

report::Band pageFooter(const CashBookNames& names) {
    const double width = report::totalWidth(columns());
    report::Band band;
    band.height = 12;
    Item more = report::label(QStringLiteral("續下頁"), 0, 0, width, report::kCentre);
    // This reads the page count, which is why cashBookLayout sets twoPass. On a one-page book 1 <
    // 1 fails and nothing prints.
    more.beforePrint = [](report::ItemState& s, const report::PrintContext& c) {
        s.visible = c.pageNumber() < c.pageCount();
    };
    band.items << more;
    // Five equal slots of 266 / 5 = 53.2 mm each: a 16 mm caption, then the name from 17 mm in,
    // 35.2 mm wide. Slot 4 shows the signed-in user, so signature.names is read only at 0 to 3,
    // while captions is read at all five.
    const double step = width / 5;
    for (int i = 0; i < 5; ++i) {
        const QString name = i == 4 ? names.userName : names.signature.names[i];
        band.items << report::label(names.signature.captions[i], i * step, 6, 16)
                   << report::label(name, i * step + 17, 6, step - 18);
    }
    return band;
}

} // namespace

report::Layout cashBookLayout(const CashBook& book, const QString& paper,
                              const CashBookNames& names) {
    report::Layout layout;
    layout.documentTitle = QStringLiteral("現金簿");
    layout.page = bookPage(paper, true);
    layout.pageHeader = pageHeader(book, names);
    layout.detail = detailBand(names);
    layout.summary = summaryBand(book, names);
    layout.pageFooter = pageFooter(names);
    // The page footer's last-page test needs the total page count, which only a second pass
    // provides.
    layout.twoPass = true;
    return layout;
}

core::Result<report::Document> renderCashBook(const CashBook& book, const QString& paper,
                                              const CashBookNames& names, QDate printDate) {
    // The source reads book.rows by reference. It is held here until render returns, and the book
    // must outlive it.
    const std::unique_ptr<report::DataSource> rows = cashBookRows(book);
    report::RenderOptions options;
    options.printDate = printDate;
    options.dateText = names.printDateText;
    return report::render(cashBookLayout(book, paper, names), *rows, options);
}

std::unique_ptr<report::DataSource> cashBookRows(const CashBook& book) {
    // Row i is built from book.rows[i] only when the engine asks for it, in cashTempFields order.
    return std::make_unique<report::GeneratedDataSource>(
        cashTempFields(), book.rows.size(),
        [&book](qsizetype i, QVariantList& row) { row = cashTempValues(book.rows[i]); });
}

// Builds the same lines as the printed book as text. Heading padding is trimmed, and each line
// carries its date and number, because the hooks that hide repeats run only inside the engine.
QList<QStringList> cashBookPrintedRows(const CashBook& book, const QString& amountFormat) {
    auto amount = [&](core::Money m) { return shell::FormatAmount(m, amountFormat); };
    QList<QStringList> lines;
    QStringList heading;
    for (const ColumnSpec& col : columns())
        heading << col.heading.trimmed();
    lines << heading;
    // The label sits in the memo cell and the opening balance in the balance cell, the same places
    // the page header uses.
    lines << QStringList{{}, {}, {}, QStringLiteral("前期餘額"), {},
                         {}, {}, {}, amount(book.opening)};
    for (const CashTempRow& r : book.rows)
        lines << QStringList{r.Notedate,       r.Noteno, r.DCName,
                             r.Memo,           r.Deptno, amount(r.Dmoney),
                             amount(r.Cmoney), r.Prjno,  amount(r.Moneys)};
    // The last cell is closing(), opening + received − paid, the figure the summary band prints.
    lines << QStringList{{},
                         {},
                         {},
                         QStringLiteral("合 計"),
                         {},
                         amount(book.received()),
                         amount(book.paid()),
                         {},
                         amount(book.closing())};
    return lines;
}

} // namespace books
