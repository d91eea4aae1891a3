// daylist_test.cpp: the daily summary's rows by account and side, and its printed cells.

#include <gtest/gtest.h>

#include "books/daylist.h"
#include "books/daylistlayout.h"
#include "shell/displaydates.h"
#include "tests/vouchers/voucherfixture.h"

namespace {

using namespace books;
using testing_support::VoucherFixture;
using vouchers::VoucherKind;

// Turns a stored day into display text; decimals defaults to "0".
class DayListTest : public VoucherFixture {
protected:
    DayListOutcome run(const QString& day, const QString& decimals = "0") {
        DayListRun list(company(), m_session, m_prompter);
        return list.prepare({shell::StoredToDisplayDate(day, m_session), decimals});
    }
};

TEST_F(DayListTest, AnAccountDebitedTwiceAndCreditedOncePrintsTwoLines) {
    // On 0315, 7119 is debited 100 and 50 and credited 30, and 1113 the reverse; the 0316 voucher
    // falls outside the day.
    add(VoucherKind::Transfer, "20090315", {"借|7119|000||一|100", "貸|1113|001||一|100"});
    add(VoucherKind::Transfer, "20090315", {"借|7119|000||二|50", "貸|1113|001||二|50"});
    add(VoucherKind::Transfer, "20090315", {"借|1113|001||三|30", "貸|7119|000||三|30"});
    add(VoucherKind::Transfer, "20090316", {"借|7119|000||次日|999", "貸|1113|001||次日|999"});
    // A closing's row of the same day counts nowhere.
    insertRow("AcACC", {{"num_1", "7119"},
                        {"num_2", "000"},
                        {"notedate", "20090315"},
                        {"notedef", "X"},
                        {"noteno", "999"},
                        {"noteseq", "000"},
                        {"DC", "借"},
                        {"Moneys", 12345.0}});

    const DayListOutcome outcome = run("20090315");
    ASSERT_EQ(outcome.stop, BookStop::None);
    const QList<QStringList> lines = dayListPrintedRows(outcome.rows, "#,##0");
    ASSERT_EQ(lines.size(), 6);
    const QList<QStringList> expected = {
        {"1113 001", "銀行存款-臺灣銀行", "30", "0", "1", "0"},
        {"1113 001", "銀行存款-臺灣銀行", "0", "150", "0", "2"},
        {"7119 000", lines[3][1], "150", "0", "2", "0"},
        {"7119 000", lines[4][1], "0", "30", "0", "1"},
        {"", "合計", "180", "180", "", ""},
    };
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i + 1], expected[i]) << i;

    // Company, accountant, maker, amount format and the session's print-date text.
    const DayListNames names{"測試公司", "李會計", "王小明", "#,##0",
                             shell::PrintDateText(m_session)};
    const auto doc = renderDayList(outcome.rows, "A4", names, QDate(2009, 3, 20));
    ASSERT_TRUE(doc) << doc.error().detail.toStdString();
    ASSERT_EQ(doc->pageCount(), 1);
    const QStringList texts = doc->pages[0].texts();
    // The day and the print date both in the company's display form, with separators.
    EXPECT_TRUE(texts.contains("列印期間 " + shell::FormatStoredDate("20090315", m_session)));
    EXPECT_TRUE(texts.contains("製表日期 : " + shell::FormatStoredDate("20090320", m_session)));
    // The two totals are the only places 180 appears on the page.
    EXPECT_EQ(texts.count("180"), 2);
    EXPECT_TRUE(texts.contains("會計 李會計"));
    EXPECT_TRUE(texts.contains("製單 王小明"));
    EXPECT_FALSE(texts.contains("續下頁"));
}

TEST_F(DayListTest, RefusalsAndEmptyDays) {
    // Decimals "-1" is refused like too many places; a day with no vouchers stops with NoRows.
    m_prompter.expectMessage("金額小數位數不得多於二位數或為負位數");
    EXPECT_EQ(run("20090315", "-1").stop, BookStop::Decimals);
    m_prompter.expectMessage("沒有相關資料可供列印");
    EXPECT_EQ(run("20090315").stop, BookStop::NoRows);
}

TEST_F(DayListTest, ALongDayContinuesOnTheNextPage) {
    // Sixty lines of one voucher, each on its own account from 9000 to 9059, alternating sides
    // with 10 each: 30 debits and 30 credits of 10 give both totals 300 on the last page.
    for (int i = 0; i < 60; ++i)
        insertRow("AcACC", {{"num_1", QString("9%1").arg(i, 3, 10, QChar('0'))},
                            {"num_2", "000"},
                            {"notedate", "20090315"},
                            {"notedef", "T"},
                            {"noteno", "903150001"},
                            {"noteseq", QString("%1").arg(i + 1, 4, 10, QChar('0'))},
                            {"DC", i % 2 ? "借" : "貸"},
                            {"Moneys", 10.0}});
    const DayListOutcome outcome = run("20090315");
    ASSERT_EQ(outcome.rows.size(), 60);
    // "Mid" paper with an empty second name; it needs at least two pages, and only the last lacks
    // 續下頁.
    const auto doc = renderDayList(outcome.rows, "Mid", {"測試公司", {}, "王小明", "#,##0"});
    ASSERT_TRUE(doc);
    ASSERT_GE(doc->pageCount(), 2);
    for (int p = 0; p < doc->pageCount(); ++p)
        EXPECT_EQ(doc->pages[p].hasText(u"續下頁"), p + 1 < doc->pageCount()) << p;
    EXPECT_EQ(doc->pages.back().texts().count("300"), 2);
}

} // namespace
