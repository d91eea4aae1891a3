// trialbalance_test.cpp: the trial balance's sides, kinds, month ranges, the closing's profit,
// and its printed form and workbook.

#include <gtest/gtest.h>

#include "books/trialbalance.h"
#include "books/trialbalancelayout.h"
#include "books/trialbalancesheet.h"
#include "shell/displaydates.h"
#include "tests/vouchers/voucherfixture.h"

namespace {

using namespace books;
using testing_support::VoucherFixture;
using vouchers::VoucherKind;

// Fixture for the trial-balance tests. It runs a trial balance over stored months, builds the
// header names a printed book needs, picks one account's printed debit and credit out of the rows,
// and writes a year-end closing straight into AcBLCE.
class TrialBalanceTest : public VoucherFixture {
protected:
    // Stored "YYYYMM" months are turned into the session's display form before prepare, so each
    // run takes the same month input a window would give. A new TrialBalanceRun is built on every
    // call, so nothing carries over between runs. Kind defaults to Adjusted and decimals to "0".
    TrialBalanceOutcome run(const QString& start, const QString& end,
                            TrialKind kind = TrialKind::Adjusted, const QString& decimals = "0") {
        TrialBalanceRun trial(company(), m_session, m_prompter);
        return trial.prepare({shell::StoredToDisplayMonth(start, m_session),
                              shell::StoredToDisplayMonth(end, m_session), kind, decimals});
    }
    // The names of a printed book, in the format its run returned.
    static TrialBalanceNames names(const TrialBalanceOutcome& outcome) {
        // The company, period and preparer texts are fixed. Only amountFormat and decimals come
        // from the outcome, so printed amounts follow the run's decimals: decimals "2" gives
        // "#,##0.00".
        return {"測試公司",
                "98/01",
                "98/12",
                "王小明",
                outcome.amountFormat,
                outcome.decimals,
                report::SignatureBlock::defaults()};
    }
    // The printed account line of `account` ("NUM1 NUM2"): debit and credit text.
    static QStringList sides(const QList<QStringList>& lines, const QString& account) {
        // Column 0 of a printed account line holds the two account numbers joined by one space.
        // The first line that matches gives columns 2 and 3, the debit and credit text.
        for (const QStringList& line : lines)
            if (line.value(0) == account)
                return {line[2], line[3]};
        // When no line matches, the list is empty, so a comparison with a two-item list fails.
        return {};
    }
    // What a year-end closing of 2009 writes: the profit to 3353/000 in period 12 without a
    // counter-entry, and the opening rows "00" of 2010.
    void writeClosingOf2009(double profit, double cash) {
        // Builds one AcBLCE row under sub-account "000". debtno and creditno are 1 when their
        // amount is nonzero and 0 otherwise; acyear copies Years and acmonth is always "01".
        auto month = [](const char* n1, const char* years, const char* months, double d, double c) {
            return QVariantMap{{"num_1", n1},          {"num_2", "000"},      {"Years", years},
                               {"Months", months},     {"acyear", years},     {"acmonth", "01"},
                               {"Dmoney", d},          {"debtno", d ? 1 : 0}, {"Cmoney", c},
                               {"creditno", c ? 1 : 0}};
        };
        // The profit is credited to 3353 in period 12 with no debit row anywhere to balance it.
        // This lone credit is what an Adjusted book reports as closingProfit.
        insertRow("AcBLCE", month("3353", "2009", "12", 0, profit));
        // The opening rows (Months "00") of 2010: cash on the debit side and the profit credited
        // to 3351.
        insertRow("AcBLCE", month("1111", "2010", "00", cash, 0));
        insertRow("AcBLCE", month("3351", "2010", "00", 0, profit));
    }
};

TEST_F(TrialBalanceTest, NetsFallOnTheLargerSideAndEqualSumsPrintZeroTwice) {
    // Nets: 7119/000 has 500 debit and 200 credit, so 300 debit. 1113/001 has 200 debit and 500
    // credit, so 300 credit. 1113/002 and 2141/000 have 300 on each side, so both columns print
    // "0".
    add(VoucherKind::Transfer, "20090310", {"借|7119|000||費用|500", "貸|1113|001||付|500"});
    add(VoucherKind::Transfer, "20090311", {"借|1113|001||退|200", "貸|7119|000||退|200"});
    add(VoucherKind::Transfer, "20090312", {"借|1113|002||轉|300", "貸|2141|000||轉|300"});
    add(VoucherKind::Transfer, "20090313", {"借|2141|000||還|300", "貸|1113|002||還|300"});

    const TrialBalanceOutcome outcome = run("200903", "200903");
    ASSERT_EQ(outcome.stop, BookStop::None);
    const QList<QStringList> lines = trialBalancePrintedRows(outcome.book, names(outcome));
    EXPECT_EQ(sides(lines, "7119 000"), (QStringList{"300", "0"}));
    EXPECT_EQ(sides(lines, "1113 001"), (QStringList{"0", "300"}));
    EXPECT_EQ(sides(lines, "1113 002"), (QStringList{"0", "0"}));
    EXPECT_EQ(sides(lines, "2141 000"), (QStringList{"0", "0"}));
    // The total row has empty account columns and 300 on each side.
    EXPECT_EQ(lines.back(), (QStringList{"", "合 計", "300", "300"}));
    // No closing rows were written, so the book carries no closing profit.
    EXPECT_FALSE(outcome.book.closingProfit);
}

TEST_F(TrialBalanceTest, MonthRangesSumOnlyTheirMonthsNeverTheOpeningRow) {
    add(VoucherKind::Transfer, "20090210", {"借|7119|000||二月|40", "貸|1113|001||二月|40"});
    add(VoucherKind::Transfer, "20090310", {"借|7119|000||三月|2", "貸|1113|001||三月|2"});
    // The opening row for month "00" holds 9000. No range may add it in, not even January to
    // December.
    insertRow("AcBLCE", {{"num_1", "7119"},
                         {"num_2", "000"},
                         {"Years", "2009"},
                         {"Months", "00"},
                         {"Dmoney", 9000.0}});
    const struct {
        const char *start, *end, *debit;
    } cases[] = {{"200902", "200902", "40"}, {"200903", "200903", "2"}, {"200901", "200912", "42"}};
    for (const auto& c : cases) {
        // Labels any failure inside the loop with the case's start month.
        SCOPED_TRACE(c.start);
        const TrialBalanceOutcome outcome = run(c.start, c.end);
        ASSERT_EQ(outcome.stop, BookStop::None);
        EXPECT_EQ(sides(trialBalancePrintedRows(outcome.book, names(outcome)), "7119 000")[0],
                  c.debit);
    }
}

TEST_F(TrialBalanceTest, AfterClosingKeepsOnlyBalanceSheetClasses) {
    add(VoucherKind::Receipt, "20090310", {"|4111|000||銷貨|1000"});
    add(VoucherKind::Transfer, "20090311", {"借|7119|000||雜支|100", "貸|1111|000||付|100"});
    // An AfterClosing run leaves out 4111 and 7119. Of the accounts the two vouchers touch, only
    // 1111 remains.
    const TrialBalanceOutcome outcome = run("200903", "200903", TrialKind::AfterClosing);
    ASSERT_EQ(outcome.stop, BookStop::None);
    QStringList accounts;
    for (const TrialBalanceRow& row : outcome.book.rows)
        accounts << row.num_1;
    EXPECT_EQ(accounts, QStringList{"1111"});
}

TEST_F(TrialBalanceTest, AdjustedBookOfAClosedYearStatesTheClosingProfit) {
    // 1000 in sales less 150 in expense is the 850 profit the closing then writes.
    add(VoucherKind::Receipt, "20090310", {"|4111|000||銷貨|1000"});
    add(VoucherKind::Payment, "20091210", {"|7119|000||雜支|150"});
    writeClosingOf2009(850, 850);

    const TrialBalanceOutcome adjusted = run("200901", "200912");
    ASSERT_EQ(adjusted.stop, BookStop::None);
    ASSERT_TRUE(adjusted.book.closingProfit);
    EXPECT_DOUBLE_EQ(adjusted.book.closingProfit->toStored(), 850);
    // Before the profit line, credits exceed debits by exactly the closing profit. The profit line
    // is what brings the printed totals level.
    EXPECT_EQ((adjusted.book.creditTotal() - adjusted.book.debitTotal()).toStored(), 850);
    const auto doc = renderTrialBalance(adjusted.book, "A4", names(adjusted), QDate(2010, 1, 5));
    ASSERT_TRUE(doc);
    const QStringList texts = doc->pages.back().texts();
    EXPECT_TRUE(texts.contains(" 試  算  表 (調整前後) "));
    // The profit the closing credited without a counter-entry stands in the debit column, and
    // "合 計" under it ends with both columns equal.
    const int note = texts.indexOf("含結帳本期損益");
    const int total = texts.indexOf("合 計");
    ASSERT_GE(note, 0);
    ASSERT_GT(total, note);
    EXPECT_EQ(texts.value(note + 1), "850");
    EXPECT_EQ(texts.value(total + 1), texts.value(total + 2));
    const QList<QStringList> printed = trialBalancePrintedRows(adjusted.book, names(adjusted));
    // The second-to-last printed row is the profit row, with the amount in the debit column (index
    // 2) and the credit column empty.
    EXPECT_EQ(printed.value(printed.size() - 2), (QStringList{"", "含結帳本期損益", "850", ""}));
    EXPECT_EQ(printed.back().value(2), printed.back().value(3));

    // The after-closing book has no profit line. Its two totals are equal at 850 without one.
    const TrialBalanceOutcome closed = run("200901", "200912", TrialKind::AfterClosing);
    EXPECT_FALSE(closed.book.closingProfit);
    const auto closedDoc = renderTrialBalance(closed.book, "A4", names(closed), QDate(2010, 1, 5));
    ASSERT_TRUE(closedDoc);
    EXPECT_TRUE(closedDoc->pages.front().texts().contains(" 試  算  表 (結帳後) "));
    EXPECT_EQ(closed.book.debitTotal(), closed.book.creditTotal());
    EXPECT_EQ(closed.book.debitTotal().toStored(), 850);

    // A range without period 12 holds none of the closing.
    EXPECT_FALSE(run("200901", "200906").book.closingProfit);
}

TEST_F(TrialBalanceTest, MonthChecksAndDecimals) {
    // Each expectation is registered before the run that raises it. A stop returns Date or
    // Decimals, and the message is checked.
    m_prompter.expectMessage("日期起值不得大於迄值");
    EXPECT_EQ(run("200905", "200904").stop, BookStop::Date);
    m_prompter.expectMessage("輸入日期範圍不在同一會計年度之內");
    // December 2008 to January 2009 crosses the fiscal year under the default settings, so the run
    // stops on the date.
    EXPECT_EQ(run("200812", "200901").stop, BookStop::Date);
    m_prompter.expectMessage("金額小數位數不得多於二位數或為負位數");
    // Three decimals is over the limit of two.
    EXPECT_EQ(run("200901", "200901", TrialKind::Adjusted, "3").stop, BookStop::Decimals);

    add(VoucherKind::Transfer, "20090310",
        {"借|7119|000||小數|1234.567", "貸|1113|001||小數|1234.567"});
    const TrialBalanceOutcome outcome = run("200903", "200903", TrialKind::Adjusted, "2");
    EXPECT_EQ(outcome.amountFormat, "#,##0.00");
    const QList<QStringList> lines = trialBalancePrintedRows(outcome.book, names(outcome));
    EXPECT_EQ(sides(lines, "7119 000"), (QStringList{"1,234.57", "0"}));
    EXPECT_EQ(lines.back()[3], "1,234.57");
}

TEST_F(TrialBalanceTest, AYearFromJulyReadsTheEnteredMonthsAsPeriods) {
    // The fiscal year starts in July 2008, so stored months are read as periods counted from
    // StartM.
    changeSettings([](shell::CompanySettings& s) {
        s.Year = 2;
        s.StartM = "07";
        s.NowY = "2008";
        s.CloseY = "2008";
    });
    add(VoucherKind::Transfer, "20090310", {"借|7119|000||三月|70", "貸|1113|001||三月|70"});
    ASSERT_TRUE(accountRow("7119/000", "2008", "09")); // posting keys March 2009 as 2008/09

    // A range must start in a month not before StartM: September to March holds period 09.
    const TrialBalanceOutcome toMarch = run("200809", "200903");
    ASSERT_EQ(toMarch.stop, BookStop::None);
    EXPECT_EQ(sides(trialBalancePrintedRows(toMarch.book, names(toMarch)), "7119 000")[0], "70");
    // July 2008 to June 2009 is the whole fiscal year and holds both lines of the March voucher,
    // giving 2 rows.
    const TrialBalanceOutcome year = run("200807", "200906");
    EXPECT_EQ(year.book.rows.size(), 2);
    // The range ends at February, period 08, which is before the March posting in period 09, so no
    // rows come back.
    EXPECT_TRUE(run("200807", "200902").book.rows.isEmpty());
}

TEST_F(TrialBalanceTest, WorkbookAndDesignPaper) {
    add(VoucherKind::Transfer, "20090310", {"借|7119|000||費用|500.5", "貸|1113|001||付|500.5"});
    // A closing with zero profit still writes the 3353 row, so the workbook still shows the profit
    // line.
    writeClosingOf2009(0, 0);
    const TrialBalanceOutcome outcome = run("200901", "200912", TrialKind::Adjusted, "1");
    m_session.CurrentCompanyName = "測試公司";
    const report::Spreadsheet sheet =
        trialBalanceSheet(outcome.book, 1, m_session, QDate(2010, 1, 5));
    using V = report::Spreadsheet::Value;
    EXPECT_EQ(sheet.sheetName(), "試算表(調整前後)");
    EXPECT_EQ(sheet.value(1, 1), V(QString("測試公司")));
    EXPECT_EQ(sheet.value(3, 1),
              V("列印期間： " + shell::StoredToDisplayDate("20090101", m_session) + " 至 " +
                shell::StoredToDisplayDate("20091231", m_session)));
    EXPECT_EQ(sheet.value(4, 1), V(QString("製表日期：2010/01/05")));
    EXPECT_EQ(sheet.value(5, 3), V(QString("借方金額")));
    // Data rows start below the header in row 5. The scan looks for the account written without a
    // space in column 1 and is capped at row 20.
    int row = 6;
    while (sheet.value(row, 1) != V(QString("1113001")) && row < 20)
        ++row;
    EXPECT_EQ(sheet.value(row, 3), V(0.0));
    EXPECT_EQ(sheet.value(row, 4), V(500.5));
    // Decimals "1" gives the cell format "#,##0.0".
    EXPECT_EQ(sheet.effectiveStyle(row, 3).numberFormat, QString("#,##0.0"));
    const int rows = static_cast<int>(outcome.book.rows.size());
    // The rows of the book take rows 6 to 5+rows. The profit line follows them, then the total.
    EXPECT_EQ(sheet.value(6 + rows, 2), V(QString("含結帳本期損益")));
    EXPECT_EQ(sheet.value(7 + rows, 1), V(QString("合    計")));
    EXPECT_EQ(sheet.value(7 + rows, 4), V(500.5));

    // An empty paper choice falls back to 215.9 × 279.4 mm paper, which is US Letter.
    const auto doc = renderTrialBalance(outcome.book, QString(), names(outcome));
    ASSERT_TRUE(doc);
    EXPECT_DOUBLE_EQ(doc->page.paperWidthMm, 215.9);
    EXPECT_DOUBLE_EQ(doc->page.paperHeightMm, 279.4);
}

} // namespace
