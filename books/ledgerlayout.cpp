// ledgerlayout.cpp: the layouts of the three printed ledgers and their run.
// Invariants:
//   (1) Cells print the texts of ledgerlines.h (one formatting for print and CSV).
//   (2) Hooks read the current row and maps built before the run, never state of their own.
//   (3) Heading rows and lines of a ledger share one set of columns (tablebands.h).
// Engine: report/engine.h.

#include "books/ledgerlayout.h"

#include <memory>

#include <QHash>

#include "books/bookfooter.h"
#include "books/bookprintoptions.h"
#include "books/ledgerlines.h"
#include "report/datasource.h"
#include "report/engine.h"
#include "report/tablebands.h"
#include "shell/displaydates.h"

namespace books {

namespace {

using report::ColumnSpec;

// Heights in millimetres. The page header's items reach y = 25 mm, inside its 31 mm.
constexpr double kHeaderHeight = 31;
constexpr double kHeadingHeight = 7;
constexpr double kLineHeight = 6.5;
const report::FontSpec kTitleFont{report::FaceRole::Ming, 14, false};
const report::FontSpec kNameFont{report::FaceRole::Ming, 12, false};

// heads needs six entries. The four amount columns are 28 mm each, so GeneralDetail totals 22 + 50
// + 112 = 184 mm and General 28 + 46 + 112 = 186 mm.
QList<ColumnSpec> balanceColumns(const QStringList& heads, double firstWidth, double nameWidth,
                                 const QString& firstField) {
    return {ColumnSpec(firstWidth, heads[0], firstField),
            ColumnSpec(nameWidth, heads[1], QStringLiteral("CName")),
            ColumnSpec(28, heads[2], QStringLiteral("MoneyF"), Qt::AlignRight),
            ColumnSpec(28, heads[3], QStringLiteral("MoneyD"), Qt::AlignRight),
            ColumnSpec(28, heads[4], QStringLiteral("MoneyC"), Qt::AlignRight),
            ColumnSpec(28, heads[5], QStringLiteral("MoneyL"), Qt::AlignRight)};
}

QList<ColumnSpec> generalDetailColumns() {
    return balanceColumns({QStringLiteral("明細科目"), QStringLiteral("科  目  名  稱"),
                           QStringLiteral("期初金額"), QStringLiteral("借方金額"),
                           QStringLiteral("貸方金額"), QStringLiteral("結餘")},
                          22, 50, QStringLiteral("Num_2"));
}

QList<ColumnSpec> generalColumns() {
    return balanceColumns({QStringLiteral("會計科目"), QStringLiteral("科  目  名  稱"),
                           QStringLiteral("期初金額"), QStringLiteral("借方金額"),
                           QStringLiteral("貸方金額"), QStringLiteral("結餘")},
                          28, 46, QStringLiteral("Account"));
}

// The eight columns total 186 mm, the width the rule and the group headers span.
QList<ColumnSpec> detailColumns() {
    return {ColumnSpec(18, QStringLiteral("傳票日期"), QStringLiteral("NoteDate")),
            ColumnSpec(20, QStringLiteral("傳票單號"), QStringLiteral("NoteNo")),
            ColumnSpec(10, QStringLiteral("序號"), QStringLiteral("NoteSeq")),
            ColumnSpec(46, QStringLiteral("摘    要"), QStringLiteral("Memo")),
            ColumnSpec(18, QStringLiteral("部門"), QStringLiteral("DeptName")),
            ColumnSpec(24, QStringLiteral("借方金額"), QStringLiteral("MoneyD"), Qt::AlignRight),
            ColumnSpec(24, QStringLiteral("貸方金額"), QStringLiteral("MoneyC"), Qt::AlignRight),
            ColumnSpec(26, QStringLiteral("結餘"), QStringLiteral("MoneyL"), Qt::AlignRight)};
}

QList<ColumnSpec> columnsOf(LedgerKind kind) {
    switch (kind) {
    case LedgerKind::GeneralDetail:
        return generalDetailColumns();
    case LedgerKind::General:
        return generalColumns();
    case LedgerKind::Detail:
        break;
    }
    return detailColumns();
}

// The order must match the put() calls in fillRow. GeneralDetail has 7 fields, General 6 (with
// "Account" first) and Detail 11, ending with Num_2 and RuleAbove, which have no column.
QStringList fieldsOf(LedgerKind kind) {
    QStringList names;
    if (kind == LedgerKind::GeneralDetail || kind == LedgerKind::Detail)
        names << QStringLiteral("Num_1");
    for (const ColumnSpec& c : columnsOf(kind))
        if (c.field != u"Num_1")
            names << c.field;
    if (kind == LedgerKind::Detail)
        names << QStringLiteral("Num_2") << QStringLiteral("RuleAbove");
    return names;
}

QString printTitle(LedgerKind kind) {
    switch (kind) {
    case LedgerKind::GeneralDetail:
        return QStringLiteral("總分類帳") + QStringLiteral("(含明細)");
    case LedgerKind::General:
        return QStringLiteral("總分類帳") + QStringLiteral("(不含明細)");
    case LedgerKind::Detail:
        break;
    }
    return QStringLiteral("明細分類帳");
}

// The print date and page-number items carry their labels as patterns whose %1 and %2 take the
// date and the page numbers.
report::Band pageHeader(LedgerKind kind, const LedgerPrintTexts& texts, double width) {
    report::Band band;
    band.height = kHeaderHeight;
    band.items << report::label(texts.companyName, 0, 0, width, report::kCentre, kTitleFont)
               << report::label(printTitle(kind), 0, 7, width, report::kCentre, kTitleFont)
               << report::label(texts.periodLabel, 0, 15, width * 0.7)
               << report::label(texts.accountLabel, 0, 20, width * 0.7);
    report::Item printed = report::systemVariable(report::Variable::PrintDate, 0, 25, 70);
    printed.text = QStringLiteral("製表日期：%1");
    report::Item pages =
        report::systemVariable(report::Variable::PageNofM, width - 60, 25, 60, report::kRight);
    pages.text = QStringLiteral("頁次：%1 / %2");
    band.items << printed << pages;
    // Only General prints the column heads in the page header. The other two print them in their
    // group headers.
    if (kind == LedgerKind::General) {
        report::addHeadingRow(band, generalColumns(), 0, kHeaderHeight, kHeadingHeight);
        band.height += kHeadingHeight;
    }
    return band;
}

report::Band lineBand(LedgerKind kind) {
    report::Band band;
    band.height = kLineHeight;
    report::addFieldRow(band, columnsOf(kind), 0, 0, kLineHeight);
    if (kind != LedgerKind::Detail)
        return band;
    // The memo's font size may range from 6 to 12 pt under the byte-width rule, at 10 pt when
    // empty.
    for (report::Item& item : band.items) {
        if (item.name == u"Memo") {
            item.sizeRule = report::SizeRule::ByteWidth;
            item.minSize = 6;
            item.maxSize = 12;
            item.emptySize = 10;
        }
    }
    report::Item rule = report::line(0, 0, report::totalWidth(detailColumns()), 0);
    // The rule is drawn across the full detail width at the top of a line, only where RuleAbove is
    // "1", the flag fillRow sets on total lines.
    rule.beforePrint = [](report::ItemState& s, const report::PrintContext& c) {
        s.visible = c.text(u"RuleAbove") == u"1";
    };
    band.items << rule;
    return band;
}

// "會計科目：..." and "科目名稱：..." above the column heads of a group.
report::Band accountGroupHeader(const QList<ColumnSpec>& columns,
                                std::function<QString(const report::PrintContext&)> account,
                                std::function<QString(const report::PrintContext&)> name) {
    // The band is 15 mm: an 8 mm row for the code (left 40 %) and the name (right 60 %), then the
    // column heads at y = 8.
    report::Band band;
    band.height = 8 + kHeadingHeight;
    const double width = report::totalWidth(columns);
    report::Item code = report::label({}, 0, 1, width * 0.4, report::kLeft, kNameFont);
    code.beforePrint = [account](report::ItemState& s, const report::PrintContext& c) {
        s.text = QStringLiteral("會計科目：") + account(c);
    };
    report::Item title = report::label({}, width * 0.4, 1, width * 0.6, report::kLeft, kNameFont);
    title.beforePrint = [name](report::ItemState& s, const report::PrintContext& c) {
        s.text = QStringLiteral("科目名稱：") + name(c);
    };
    band.items << code << title;
    report::addHeadingRow(band, columns, 0, 8, kHeadingHeight);
    return band;
}

// Same key form as Ledger::nameIndex, so names look up by general and detail code alike.
QString nameKey(const QString& num_1, const QString& num_2) {
    return num_1 + u'\n' + num_2;
}

// The maps are built before the run and held by shared_ptr, so the hooks copied into the layout
// keep them alive after this returns.
void addGeneralDetailGroups(report::Layout& layout, const Ledger& ledger, int decimals) {
    auto names = std::make_shared<QHash<QString, QString>>();
    for (const LedgerAccount& a : ledger.accounts)
        names->insert(nameKey(a.Num_1, a.Num_2), a.CName);
    auto totals = std::make_shared<QHash<QString, QStringList>>();
    // Keyed by general code, each entry holds the F, D, C and L texts. Footer column i reads entry
    // i - 2, so column 2 (期初金額) takes index 0 and column 5 (結餘) takes index 3.
    for (const LedgerBalance& t : generalAccountTotals(ledger))
        totals->insert(t.Num_1,
                       {bookAmountText(t.MoneyF, decimals), bookAmountText(t.MoneyD, decimals),
                        bookAmountText(t.MoneyC, decimals), bookAmountText(t.MoneyL, decimals)});
    const QList<ColumnSpec> cols = generalDetailColumns();
    report::Group group;
    group.name = QStringLiteral("general");
    group.breakField = QStringLiteral("Num_1");
    group.keepTogether = true;
    group.header = accountGroupHeader(
        cols,
        [](const report::PrintContext& c) { return c.text(u"Num_1") + QStringLiteral("  000"); },
        [names](const report::PrintContext& c) {
            return names->value(nameKey(c.text(u"Num_1"), QStringLiteral("000")));
        });
    report::Band& footer = group.footer;
    footer.height = 9;
    // The caption sits right-aligned inside the name column, 1 mm in from each side.
    footer.items << report::label(QStringLiteral("合  計  ："), report::columnLeft(cols, 1) + 1,
                                  1.5, cols[1].width - 2, report::kRight);
    for (int i = 2; i < 6; ++i) {
        const double x = report::columnLeft(cols, i);
        report::Item sum = report::label({}, x + report::kCellInsetMm, 1.5,
                                         cols[i].width - 2 * report::kCellInsetMm, report::kRight);
        sum.beforePrint = [totals, i](report::ItemState& s, const report::PrintContext& c) {
            s.text = totals->value(c.text(u"Num_1")).value(i - 2);
        };
        footer.items << sum;
        // A double rule under each of the four totals, at y = 7 in the 9 mm footer.
        report::addDoubleRule(footer, x + 1, cols[i].width - 2, 7);
    }
    layout.groups << group;
}

// Two levels of grouping. Each general code starts a page, each account starts another page, and
// its header is printed again on every page it runs over.
void addDetailGroups(report::Layout& layout, const Ledger& ledger) {
    auto names = std::make_shared<QHash<QString, QString>>();
    for (const LedgerAccount& a : ledger.accounts)
        names->insert(nameKey(a.Num_1, a.Num_2), a.CName);
    report::Group general;
    general.name = QStringLiteral("general");
    general.breakField = QStringLiteral("Num_1");
    general.newPage = true;
    report::Group account;
    account.name = QStringLiteral("account");
    account.breakValue = [](const report::PrintContext& c) {
        return nameKey(c.text(u"Num_1"), c.text(u"Num_2"));
    };
    account.newPage = true;
    account.reprintHeader = true;
    account.header = accountGroupHeader(
        detailColumns(),
        [](const report::PrintContext& c) {
            // Codes are trimmed and joined by one space, for example "1101 001".
            return c.text(u"Num_1").trimmed() + u' ' + c.text(u"Num_2").trimmed();
        },
        [names](const report::PrintContext& c) {
            return names->value(nameKey(c.text(u"Num_1"), c.text(u"Num_2")));
        });
    layout.groups << general << account;
}

// Only the debit and credit totals print, under columns 3 and 4, so sums[i - 3] maps 3 to debit
// and 4 to credit. computeBalances fills these totals only for General.
report::Band generalSummary(const Ledger& ledger, int decimals) {
    const QList<ColumnSpec> cols = generalColumns();
    report::Band band;
    band.height = 9;
    band.items << report::label(QStringLiteral("合   計："), report::columnLeft(cols, 1) + 1, 1.5,
                                cols[1].width - 2, report::kRight);
    const QString sums[] = {bookAmountText(ledger.debitTotal, decimals),
                            bookAmountText(ledger.creditTotal, decimals)};
    for (int i : {3, 4}) {
        const double x = report::columnLeft(cols, i);
        band.items << report::label(sums[i - 3], x + report::kCellInsetMm, 1.5,
                                    cols[i].width - 2 * report::kCellInsetMm, report::kRight);
        report::addDoubleRule(band, x + 1, cols[i].width - 2, 7);
    }
    return band;
}

// Fills `row` (in fieldsOf(kind) order) for line `i`.
void fillRow(const Ledger& ledger, int decimals, qsizetype i, QVariantList& row) {
    int c = 0;
    auto put = [&](const QString& text) { row[c++] = text; };
    if (ledger.kind == LedgerKind::Detail) {
        const LedgerLine& l = ledger.lines[i];
        put(l.Num_1);
        put(l.NoteDate);
        put(l.NoteNo);
        put(l.NoteSeq);
        put(l.Memo);
        put(l.DeptName);
        put(ledgerLineAmount(l, l.MoneyD, decimals));
        put(ledgerLineAmount(l, l.MoneyC, decimals));
        put(ledgerLineAmount(l, l.MoneyL, decimals));
        put(l.Num_2);
        // Flags the total line for the rule above it. With two entries the total line has ID 3 and
        // gets the rule. With none its ID is 1, so no rule is drawn right under the opening line.
        put(l.MoneyD && l.ID > 1 && l.NoteNo.isEmpty() && l.Memo == u"期間借貸金額合計"
                ? QStringLiteral("1")
                : QString());
        return;
    }
    const LedgerBalance& b = ledger.balances[i];
    if (ledger.kind == LedgerKind::GeneralDetail) {
        put(b.Num_1);
        put(b.Num_2);
    } else {
        // General has one code column, for example "1101 000".
        put(b.Num_1 + u' ' + b.Num_2);
    }
    put(b.CName);
    for (core::Money m : {b.MoneyF, b.MoneyD, b.MoneyC, b.MoneyL})
        put(bookAmountText(m, decimals));
}

} // namespace

QString ledgerPeriodLabel(const LedgerRequest& request, const shell::SessionContext& session) {
    return QStringLiteral("列印期間：") + shell::FormatStoredDate(request.dayS, session) +
           QStringLiteral(" 至 ") + shell::FormatStoredDate(request.dayE, session);
}

QString ledgerRangeText(const Ledger& ledger) {
    const AccountRange& r = ledger.request.range;
    const bool detail = ledger.kind == LedgerKind::Detail;
    // Detail joins the general and detail codes. The trim drops the space when the detail code is
    // empty: a1 "1101", a2 "" gives "1101", and with an empty end the text reads "[1101] 起".
    const QString start = detail ? (r.a1 + u' ' + r.a2).trimmed() : r.a1;
    const QString end = detail ? (r.b1 + u' ' + r.b2).trimmed() : r.b1;
    // An open end reads from the first or to the last account; "[]" would say nothing.
    if (start.isEmpty() && end.isEmpty())
        return QStringLiteral("全部科目");
    if (end.isEmpty())
        return u'[' + start + QStringLiteral("] 起");
    if (start.isEmpty())
        return QStringLiteral("至 [") + end + u']';
    return u'[' + start + QStringLiteral("] 至 [") + end + u']';
}

QString ledgerAccountLabel(const Ledger& ledger) {
    return QStringLiteral("會計科目：") + ledgerRangeText(ledger);
}

report::Layout ledgerLayout(const Ledger& ledger, int decimals, const report::PageSetup& page,
                            const LedgerPrintTexts& texts) {
    report::Layout layout;
    layout.documentTitle = ledgerTitle(ledger.kind);
    layout.page = page;
    // The header and footer span the width of this ledger's columns.
    const double width = report::totalWidth(columnsOf(ledger.kind));
    layout.pageHeader = pageHeader(ledger.kind, texts, width);
    layout.detail = lineBand(ledger.kind);
    layout.pageFooter = signatureFooter(texts.signature, width);
    switch (ledger.kind) {
    case LedgerKind::GeneralDetail:
        addGeneralDetailGroups(layout, ledger, decimals);
        break;
    case LedgerKind::General:
        layout.summary = generalSummary(ledger, decimals);
        break;
    case LedgerKind::Detail:
        addDetailGroups(layout, ledger);
        break;
    }
    // Two passes, so the "of m" page count is known when the first page prints.
    layout.twoPass = true;
    return layout;
}

core::Result<report::Document> renderLedger(const Ledger& ledger, int decimals,
                                            const report::PageSetup& page,
                                            const LedgerPrintTexts& texts, QDate printDate) {
    // The rows read the ledger by reference, so the source must not outlive it, as it does not
    // here.
    const std::unique_ptr<report::DataSource> rows = ledgerRows(ledger, decimals);
    report::RenderOptions options;
    options.printDate = printDate;
    options.dateText = texts.printDateText;
    return report::render(ledgerLayout(ledger, decimals, page, texts), *rows, options);
}

std::unique_ptr<report::DataSource> ledgerRows(const Ledger& ledger, int decimals) {
    // Detail rows come from lines and the others from balances, the same choice fillRow makes.
    const qsizetype count =
        ledger.kind == LedgerKind::Detail ? ledger.lines.size() : ledger.balances.size();
    return std::make_unique<report::GeneratedDataSource>(
        fieldsOf(ledger.kind), count,
        [&ledger, decimals](qsizetype i, QVariantList& row) { fillRow(ledger, decimals, i, row); });
}

} // namespace books
