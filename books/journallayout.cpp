// journallayout.cpp: the layout of the printed journal and its run.
// Invariants:
//   (1) The heading row and the detail lines share one set of column rules (tablebands.h).
//   (2) The lines the layout prints are the texts of journalPrintedLines(): print and CSV
//       cannot disagree.
// Engine: report/engine.h.

#include "books/journallayout.h"

#include "books/bookfooter.h"
#include "books/bookprintoptions.h"
#include "books/journal.h"
#include "report/datasource.h"
#include "report/engine.h"
#include "report/tablebands.h"
#include "shell/displaydates.h"

namespace books {

namespace {

using report::ColumnSpec;

// Distances are in millimetres. The heading row starts 26 below the top of the page header, so the
// header band is 26 + 8 = 34 high.
constexpr double kHeadingTop = 26;
constexpr double kHeadingHeight = 8;
constexpr double kDetailHeight = 9.26;
// The font sizes between which the name and memo cells shrink their text to fit.
constexpr int kFitMax = 12;
constexpr int kFitMin = 8;

const report::FontSpec kTitleFont{report::FaceRole::Ming, 14, false};

// The widths sum to 21+19+24+27+37+26+26 = 180. That total is the page width used for centring the
// titles and for the footer. The field names match JournalRow's members, and journalFieldNames()
// lists them in this order.
QList<ColumnSpec> columns() {
    const QStringList heads = journalHeadings();
    return {
        // Wide enough for a Gregorian date ("2024/03/15") and a nine-character number.
        ColumnSpec(21, heads[0], QStringLiteral("NoteDate")),
        ColumnSpec(19, heads[1], QStringLiteral("NoteNo")),
        ColumnSpec(24, heads[2], QStringLiteral("Nums")),
        ColumnSpec(27, heads[3], QStringLiteral("CName")),
        ColumnSpec(37, heads[4], QStringLiteral("Memo")),
        ColumnSpec(26, heads[5], QStringLiteral("DMoney"), Qt::AlignRight),
        ColumnSpec(26, heads[6], QStringLiteral("CMoney"), Qt::AlignRight),
    };
}

// A zero amount prints blank, so a debit line leaves its credit cell empty. The summary line
// prints its totals even when they are zero.
QString amountOrBlank(core::Money amount, int decimals) {
    return amount.isZero() ? QString() : bookAmountText(amount, decimals);
}

report::Band pageHeader(const JournalPrintTexts& texts, double width) {
    report::Band band;
    band.height = kHeadingTop + kHeadingHeight;
    band.items << report::label(texts.companyName, 0, 0, width, report::kCentre, kTitleFont)
               << report::label(QStringLiteral("日 記 簿"), 0, 7, width, report::kCentre,
                                kTitleFont)
               << report::label(texts.rangeLabel, 0, 15, width * 0.6);
    report::Item printed = report::systemVariable(report::Variable::PrintDate, 0, 20.5, 70);
    printed.text = QStringLiteral("製表日期：%1");
    band.items << printed
               << report::systemVariable(report::Variable::PageNofM, width - 70, 20.5, 70,
                                         report::kRight);
    // Built from the same columns() as the detail row, so heading and detail cells share their
    // left edges and widths.
    report::addHeadingRow(band, columns(), 0, kHeadingTop, kHeadingHeight);
    return band;
}

report::Band detailBand() {
    report::Band band;
    band.height = kDetailHeight;
    report::addFieldRow(band, columns(), 0, 0, kDetailHeight);
    // Only the name and memo shrink to fit. They are inset 0.3 at top and bottom, giving a box
    // 9.26 - 0.6 = 8.66 high.
    for (report::Item& item : band.items) {
        if (item.name == u"CName" || item.name == u"Memo") {
            item.sizeRule = report::SizeRule::FitInBox;
            item.minSize = kFitMin;
            item.maxSize = kFitMax;
            item.top = 0.3;
            item.height = kDetailHeight - 0.6;
        }
    }
    return band;
}

const QString kDebitSum = QStringLiteral("Debit");
const QString kCreditSum = QStringLiteral("Credit");

// The totals are the engine's sums of the rows' unrounded amounts, so that a book read as it
// is printed never holds its lines.
report::Band summaryBand(int decimals) {
    const QList<ColumnSpec> cols = columns();
    report::Band band;
    band.height = 9;
    // "合計" sits right-aligned in the memo column (index 4), just left of the two total columns.
    band.items << report::label(QStringLiteral("合計"), report::columnLeft(cols, 4) + 1, 2,
                                cols[4].width - 2, report::kRight);
    // Column 5 is the debit total and column 6 the credit total. Each is double-ruled 7.2 below
    // the band's top, under the sum.
    for (int i : {5, 6}) {
        const double x = report::columnLeft(cols, i);
        report::Item total =
            report::sumOf(i == 5 ? kDebitSum : kCreditSum, x + report::kCellInsetMm, 2,
                          cols[i].width - 2 * report::kCellInsetMm);
        total.moneyFormat = [decimals](core::Money m) { return bookAmountText(m, decimals); };
        band.items << total;
        report::addDoubleRule(band, x + 1, cols[i].width - 2, 7.2);
    }
    return band;
}

} // namespace

QString journalRangeLabel(const QString& start, const QString& end) {
    return QStringLiteral("列印期間：") + start + QStringLiteral(" 至 ") + end;
}

QStringList journalHeadings() {
    return {QStringLiteral("傳票日期"),       QStringLiteral("傳票編號"),
            QStringLiteral("會 計 科 目"),    QStringLiteral("科  目  名  稱"),
            QStringLiteral("摘          要"), QStringLiteral("借方金額"),
            QStringLiteral("貸方金額")};
}

// Seven printed fields, then Debit and Credit. The engine sums these last two, which
// journalSourceRow fills with stored unrounded amounts. So the totals do not add rounded text.
QStringList journalFieldNames() {
    QStringList names;
    for (const ColumnSpec& c : columns())
        names << c.field;
    return names << kDebitSum << kCreditSum;
}

QStringList journalPrintedLine(const JournalRow& r, int decimals,
                               const shell::SessionContext& session) {
    // A blank date stays blank rather than being passed to the date formatter.
    return {r.NoteDate.isEmpty() ? QString() : shell::FormatStoredDate(r.NoteDate, session),
            r.NoteNo,
            r.Nums,
            r.CName,
            r.Memo,
            amountOrBlank(r.DMoney, decimals),
            amountOrBlank(r.CMoney, decimals)};
}

void journalSourceRow(const JournalRow& r, int decimals, const shell::SessionContext& session,
                      QVariantList& row) {
    const QStringList line = journalPrintedLine(r, decimals, session);
    // Two cells more than the printed line: 7 + 2 = 9, matching journalFieldNames(). The order
    // must stay in step with that list.
    row.resize(line.size() + 2);
    for (int c = 0; c < line.size(); ++c)
        row[c] = line[c];
    row[line.size()] = r.DMoney.toStored();
    row[line.size() + 1] = r.CMoney.toStored();
}

QList<QStringList> journalPrintedLines(const Journal& journal, int decimals,
                                       const shell::SessionContext& session) {
    QList<QStringList> lines;
    lines.reserve(journal.rows.size());
    for (const JournalRow& r : journal.rows)
        lines << journalPrintedLine(r, decimals, session);
    return lines;
}

// In the text form, "合計" takes the first cell and four blanks follow, so the totals fall under the
// debit and credit heads.
QStringList journalSummaryLine(core::Money debitTotal, core::Money creditTotal, int decimals) {
    return {QStringLiteral("合計"),
            QString(),
            QString(),
            QString(),
            QString(),
            bookAmountText(debitTotal, decimals),
            bookAmountText(creditTotal, decimals)};
}

QStringList journalSummaryLine(const Journal& journal, int decimals) {
    return journalSummaryLine(journal.debitTotal, journal.creditTotal, decimals);
}

report::Layout journalLayout(const report::PageSetup& page, const JournalPrintTexts& texts,
                             int decimals) {
    report::Layout layout;
    layout.documentTitle = QStringLiteral("日記簿");
    layout.page = page;
    const double width = report::totalWidth(columns());
    layout.pageHeader = pageHeader(texts, width);
    layout.detail = detailBand();
    layout.summary = summaryBand(decimals);
    layout.pageFooter = journalFooter(texts.accountant, texts.userName, width);
    // Report-scope sums named after the Debit and Credit fields they add. The summary band reads
    // them by these names.
    layout.sums << report::SumDef{kDebitSum, kDebitSum, {}, report::SumScope::Report, 0}
                << report::SumDef{kCreditSum, kCreditSum, {}, report::SumScope::Report, 0};
    layout.twoPass = true;
    return layout;
}

core::Result<report::Document> renderJournal(const Journal& journal, int decimals,
                                             const report::PageSetup& page,
                                             const JournalPrintTexts& texts,
                                             const shell::SessionContext& session,
                                             QDate printDate) {
    // Each row is built from its index when the engine asks for it. The lambda captures the
    // journal by reference, which holds because render runs before this function returns.
    report::GeneratedDataSource source(
        journalFieldNames(), journal.rows.size(), [&](qsizetype i, QVariantList& row) {
            journalSourceRow(journal.rows[i], decimals, session, row);
        });
    report::RenderOptions options;
    options.printDate = printDate;
    // The print date's form comes from the session, the same as elsewhere in the books.
    options.dateText = shell::PrintDateText(session);
    return report::render(journalLayout(page, texts, decimals), source, options);
}

} // namespace books
