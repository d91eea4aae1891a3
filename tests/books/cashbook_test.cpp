// cashbook_test.cpp: the cash book's lines, cash direction, opening balance and printed form.

#include <gtest/gtest.h>

#include "books/cashbook.h"
#include "books/cashbooklayout.h"
#include "shell/displaydates.h"
#include "tests/vouchers/voucherfixture.h"

namespace {

using namespace books;
using testing_support::VoucherFixture;
using vouchers::VoucherKind;

// Turns stored dates into display text the way a user would type them; decimals defaults to "0".
class CashBookTest : public VoucherFixture {
protected:
    CashBookOutcome run(const QString& start, const QString& end, const QString& decimals = "0") {
        CashBookRun book(company(), m_session, m_prompter);
        return book.prepare({shell::StoredToDisplayDate(start, m_session),
                             shell::StoredToDisplayDate(end, m_session), decimals});
    }
    // Money as its stored double, to compare with the literals below.
    static double amount(core::Money m) { return m.toStored(); }
};

TEST_F(CashBookTest, LinesFollowTheCashDirectionOfTheirVoucherKind) {
    // Receipt and transfer of one date share the number 903150001: their lines stay apart.
    add(VoucherKind::Receipt, "20090315", {"|4111|000||貨款|100", "|7119|000||雜項|50"});
    // Only the cash side of the transfer enters the book: the 1111 debit of 30 counts as received,
    // and the 1113 credit is not listed.
    add(VoucherKind::Transfer, "20090315", {"借|1111|000||存入|30", "貸|1113|001||提款|30"});
    add(VoucherKind::Payment, "20090316", {"|2141|000||付款|80"});

    const CashBookOutcome outcome = run("20090301", "20090331");
    ASSERT_EQ(outcome.stop, BookStop::None);
    const QList<CashTempRow>& rows = outcome.book.rows;
    // Balances run 100, 150, 180, then 180 − 80 = 100, which is also the closing figure.
    ASSERT_EQ(rows.size(), 4);
    struct Expected {
        const char* notedef;
        const char* name;
        double received, paid, balance;
    };
    const Expected expected[] = {
        {"D", "銷貨收入", 100, 0, 100},
        {"D", "", 50, 0, 150},
        {"T", "庫存現金", 30, 0, 180},
        {"C", "應付帳款", 0, 80, 100},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].Seqno, i + 1);
        EXPECT_EQ(rows[i].Notedef, expected[i].notedef);
        // Row 1's account name is left unchecked.
        if (i != 1) {
            EXPECT_EQ(rows[i].DCName, expected[i].name);
        }
        EXPECT_EQ(amount(rows[i].Dmoney), expected[i].received);
        EXPECT_EQ(amount(rows[i].Cmoney), expected[i].paid);
        EXPECT_EQ(amount(rows[i].Moneys), expected[i].balance);
    }
    EXPECT_EQ(rows[0].Notedate, shell::FormatStoredDate("20090315", m_session));
    EXPECT_EQ(amount(outcome.book.closing()), 100);
}

TEST_F(CashBookTest, OpeningCountsEveryEarlierVoucherButNoVoidedOne) {
    // A voucher of an earlier year, stored as it stands in the tables.
    insertRow(
        "AcNOTH",
        {{"notedef", "T"}, {"noteno", "712310001"}, {"notedate", "20071231"}, {"outcode", false}});
    insertRow("AcNOTD", {{"notedef", "T"},
                         {"noteno", "712310001"},
                         {"noteseq", "0001"},
                         {"num_1", "1111"},
                         {"num_2", "000"},
                         {"DC", "借"},
                         {"Moneys", 1000.0},
                         {"notedate", "20071231"}});
    // Opening: the 2007 voucher puts 1000 into cash and the 0302 payment takes 200, giving 800;
    // the receipt of 70 on 0303 is voided and adds nothing.
    add(VoucherKind::Payment, "20090302", {"|2141|000||付款|200"});
    const QString voided = add(VoucherKind::Receipt, "20090303", {"|4111|000||作廢|70"});
    // Of the two 0310 receipts, the 9 is voided and the 5 stays; it is the only row, with balance
    // 800 + 5 = 805.
    const QString voidedLater = add(VoucherKind::Receipt, "20090310", {"|4111|000||作廢|9"});
    add(VoucherKind::Receipt, "20090310", {"|4111|000||留下|5"});
    m_prompter.expectQuestion("確定作廢此筆記錄?", shell::Answer::Yes);
    ASSERT_TRUE(service().voidVoucher("D", voided));
    m_prompter.expectQuestion("確定作廢此筆記錄?", shell::Answer::Yes);
    ASSERT_TRUE(service().voidVoucher("D", voidedLater));

    for (int pass = 0; pass < 2; ++pass) { // running twice gives the same figures
        const CashBookOutcome outcome = run("20090305", "20090331");
        ASSERT_EQ(outcome.stop, BookStop::None);
        EXPECT_EQ(amount(outcome.book.opening), 800);
        ASSERT_EQ(outcome.book.rows.size(), 1);
        EXPECT_EQ(outcome.book.rows[0].Memo, "留下");
        EXPECT_EQ(amount(outcome.book.rows[0].Moneys), 805);
    }
}

TEST_F(CashBookTest, MemoWithQuotesIsKeptAsTyped) {
    // Double and single quotes and a comma in the memo come back unchanged.
    add(VoucherKind::Receipt, "20090315", {"|4111|000||5\" 螺絲, 'A'|10"});
    const CashBookOutcome outcome = run("20090315", "20090315");
    ASSERT_EQ(outcome.book.rows.size(), 1);
    EXPECT_EQ(outcome.book.rows[0].Memo, "5\" 螺絲, 'A'");
}

TEST_F(CashBookTest, RefusalsStopBeforeAnyPaperIsAsked) {
    // Decimals "3" and "x" stop with Decimals, a month with no vouchers with NoRows, and empty
    // dates with Date, whose message shows the empty text between brackets; each stop shows
    // exactly its expected message.
    m_prompter.expectMessage("金額小數位數不得多於二位數或為負位數");
    EXPECT_EQ(run("20090301", "20090331", "3").stop, BookStop::Decimals);
    m_prompter.expectMessage("金額小數位數不得多於二位數或為負位數");
    EXPECT_EQ(run("20090301", "20090331", "x").stop, BookStop::Decimals);
    m_prompter.expectMessage("沒有相關資料可供列印");
    EXPECT_EQ(run("20090301", "20090331").stop, BookStop::NoRows);
    m_prompter.expectMessage("日期輸入錯誤: []");
    CashBookRun book(company(), m_session, m_prompter);
    // Here prepare gets empty strings directly, bypassing the helper's date conversion.
    EXPECT_EQ(book.prepare({QString(), QString(), "0"}).stop, BookStop::Date);
}

TEST_F(CashBookTest, PagesRepeatTheOpeningAndPrintDatesAndNumbersOncePerPage) {
    // The 500 moved into cash on 0302, before the range, is the opening; 40 receipts of 1 + 2 on
    // 0315 give 80 rows, received 40 × 3 = 120 and closing 500 + 120 = 620.
    add(VoucherKind::Transfer, "20090302", {"借|1111|000||期初|500", "貸|1113|001||期初|500"});
    for (int i = 0; i < 40; ++i)
        add(VoucherKind::Receipt, "20090315", {"|4111|000||一|1", "|4111|000||二|2"});
    const CashBookOutcome outcome = run("20090310", "20090331");
    ASSERT_EQ(outcome.book.rows.size(), 80);
    CashBookNames names{"測試公司", "98/03/10", "98/03/31",
                        "王小明",   "#,##0",    report::SignatureBlock::defaults()};
    const auto doc = renderCashBook(outcome.book, "A4", names, QDate(2009, 3, 20));
    ASSERT_TRUE(doc) << doc.error().detail.toStdString();
    // Every page repeats the opening heading and figure and prints the shared date once, and all
    // but the last end with 續下頁.
    ASSERT_GE(doc->pageCount(), 2);
    const QString date = shell::FormatStoredDate("20090315", m_session);
    for (int p = 0; p < doc->pageCount(); ++p) {
        SCOPED_TRACE(p);
        const QStringList texts = doc->pages[p].texts();
        EXPECT_TRUE(texts.contains("前期餘額"));
        EXPECT_TRUE(texts.contains("500")); // the opening under every heading
        EXPECT_EQ(texts.count(date), 1);    // one date per page: all lines share it
        EXPECT_EQ(texts.contains("續下頁"), p + 1 < doc->pageCount());
    }
    // Each voucher's two lines print its number once.
    const QStringList first = doc->pages[0].texts();
    EXPECT_EQ(first.count(outcome.book.rows[0].Noteno), 1);
    const QStringList last = doc->pages.back().texts();
    EXPECT_TRUE(last.contains("合 計"));
    EXPECT_TRUE(last.contains("120"));
    EXPECT_TRUE(last.contains("620"));
    // 297 mm is A4's long side, so the book prints across the sheet.
    EXPECT_DOUBLE_EQ(doc->page.pageWidthMm(), 297);

    const QList<QStringList> lines = cashBookPrintedRows(outcome.book, "#,##0");
    // 83 lines: one before the opening, the opening line, 80 voucher lines and the total line,
    // whose column 8 holds the closing 620.
    ASSERT_EQ(lines.size(), 83);
    EXPECT_EQ(lines[1][3], "前期餘額");
    EXPECT_EQ(lines[2][0], date); // every line written out in the CSV
    EXPECT_EQ(lines[3][0], date);
    EXPECT_EQ(lines.back()[8], "620");
}

} // namespace
