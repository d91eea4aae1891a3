// trialbalancesheet.cpp: the trial balance's workbook (contract in trialbalancesheet.h).
// Invariant: (1) the totals are the book's own sums, the figures of the printed report.

#include "books/trialbalancesheet.h"

#include "books/trialbalance.h"
#include "books/trialbalancelayout.h"
#include "shell/displaydates.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"

namespace books {

namespace {

// Only 1 and 2 decimals get a fixed-decimal format; every other value, including 0, negative or
// above 2, falls to "#,###", which shows whole numbers with thousands separators.
const char* numberFormatOf(int decimals) {
    switch (decimals) {
    case 1:
        return "#,##0.0";
    case 2:
        return "#,##0.00";
    default:
        return "#,###";
    }
}

// "列印期間： " with the first day of the start month and the last day of the end month.
QString periodText(const TrialBalance& book, const shell::SessionContext& session) {
    // Stored month keys are yyyyMM, so appending "01" gives the month's first day; for example,
    // startMonth "202401" gives 2024-01-01, and a key that does not parse gives an invalid QDate.
    const QDate first = QDate::fromString(book.startMonth + QStringLiteral("01"), u"yyyyMMdd");
    const QDate endFirst = QDate::fromString(book.endMonth + QStringLiteral("01"), u"yyyyMMdd");
    // The end month's last day is the next month's first day minus one day, so month lengths and
    // leap years need no table; for example, endMonth "202402" gives 2024-03-01 − 1 = 2024-02-29.
    const QDate last = endFirst.addMonths(1).addDays(-1);
    auto shown = [&](const QDate& d) {
        // Each date goes back to yyyyMMdd and through the session's display conversion, so the
        // period reads in the form the session shows dates.
        return shell::StoredToDisplayDate(d.toString(u"yyyyMMdd"), session);
    };
    return QStringLiteral("列印期間： ") + shown(first) + QStringLiteral(" 至 ") + shown(last);
}

} // namespace

QString trialBalanceTitle(const TrialBalance& book) {
    return book.kind == TrialKind::AfterClosing ? QStringLiteral("試算表(結帳後)")
                                                : QStringLiteral("試算表(調整前後)");
}

// `today` comes from the caller; saveTrialBalanceSheet passes the session clock's date, so the
// sheet itself never reads the clock.
report::Spreadsheet trialBalanceSheet(const TrialBalance& book, int decimals,
                                      const shell::SessionContext& session, QDate today) {
    using report::HAlign;
    const QString title = trialBalanceTitle(book);
    report::Spreadsheet s(title);
    // Rows 1 to 3 each span A:D and are centred; row 4 is set apart after this loop, unmerged and
    // left-aligned.
    for (QStringView range : {u"A1:D1", u"A2:D2", u"A3:D3"}) {
        s.merge(range);
        s.setAlignment(range, HAlign::Centre);
    }
    s.setText(1, 1, session.CurrentCompanyName);
    s.setFontSize(u"A1", 16);
    s.setText(2, 1, title);
    s.setFontSize(u"A2", 14);
    s.setText(3, 1, periodText(book, session));
    s.setFontSize(u"A3", 12);
    s.setText(4, 1, QStringLiteral("製表日期：") + today.toString(u"yyyy/MM/dd"));
    s.setFontSize(u"A4", 12);
    s.setAlignment(u"A4", HAlign::Left);

    s.setColumnWidth(u"A", 16);
    s.setColumnWidth(u"B", 30);
    // Columns A and B take the text format "@", so account numbers and names are kept as text
    // rather than read as numbers.
    s.setNumberFormat(u"A:B", QStringLiteral("@"));
    s.setAlignment(u"A:B", HAlign::Left);
    s.setColumnWidth(u"C:D", 12);
    s.setAlignment(u"C:D", HAlign::Right);
    // The amount columns' number format follows `decimals`; for example, 2 gives "#,##0.00", so
    // 1234.5 displays as 1,234.50.
    s.setNumberFormat(u"C:D", QString::fromLatin1(numberFormatOf(decimals)));
    s.setCenterFooter(QStringLiteral("第 &P 頁"));

    s.setText(5, 1, QStringLiteral("會計科目"));
    s.setText(5, 2, QStringLiteral("科目名稱"));
    s.setText(5, 3, QStringLiteral("借方金額"));
    s.setText(5, 4, QStringLiteral("貸方金額"));
    s.setBorders(u"A5:D5", report::EdgeTop | report::EdgeBottom);
    // Detail starts under the heading in row 5; afterwards `row` is the next free row, used by the
    // closing line and then the total.
    int row = 6;
    for (const TrialBalanceRow& r : book.rows) {
        s.setText(row, 1, r.num_1 + r.num_2);
        s.setText(row, 2, r.CName);
        // An empty side is written as the number 0 rather than left blank.
        s.setNumber(row, 3, r.tempdmoney().value_or(core::Money()).toStored());
        s.setNumber(row, 4, r.tempCmoney().value_or(core::Money()).toStored());
        ++row;
    }
    // When the closing amount is present, the line goes in the debit column if closingDebit is
    // non-zero; otherwise it goes in the credit column.
    if (book.closingProfit) { // the line that balances the book, as printed
        s.setText(row, 2, QString::fromUtf16(kClosingProfitCaption));
        if (book.closingDebit() != core::Money())
            s.setNumber(row, 3, book.closingDebit().toStored());
        else
            s.setNumber(row, 4, book.closingCredit().toStored());
        ++row;
    }
    s.setText(row, 1, QStringLiteral("合    計"));
    // Each total is the book's column sum plus the closing amount on that side, the same figures
    // the printed "合 計" shows.
    s.setNumber(row, 3, (book.debitTotal() + book.closingDebit()).toStored());
    s.setNumber(row, 4, (book.creditTotal() + book.closingCredit()).toStored());
    // Only the total row is ruled, on its top edge, just below the last amount.
    s.setBorders(QStringLiteral("A%1:D%1").arg(row), report::EdgeTop);
    return s;
}

core::Result<QString> saveTrialBalanceSheet(const TrialBalance& book, int decimals,
                                            const shell::SessionContext& session,
                                            shell::Prompter& prompter, const QString& path) {
    // The sheet is built before the path is resolved, so its sheet name can name the file.
    const report::Spreadsheet sheet =
        trialBalanceSheet(book, decimals, session, session.clock.today());
    // An empty `path` asks for the documents folder path named after the sheet; a given path is
    // used as it stands.
    core::Result<QString> target =
        path.isEmpty() ? report::documentsPathFor(sheet.sheetName()) : core::Result<QString>(path);
    // A failed path lookup becomes a failed status, so one warning branch covers both path and
    // save failures.
    core::Status saved = target ? sheet.save(*target) : core::Status(target.error());
    if (!saved) {
        prompter.warning(report::spreadsheetFailureMessage(saved.error()));
        return saved.error();
    }
    // The user is told only after a successful save, and the written path is returned.
    prompter.information(report::spreadsheetSavedMessage(*target));
    return *target;
}

} // namespace books
