// yearendclosing_test.cpp: the year-end closing: rows written, the profit rows for profit,
// loss and nothing, the show checks, refusals that store nothing, a July year, and taking a
// closing back to the very state before it.

#include <gtest/gtest.h>

#include "periods/datadeletion.h"
#include "periods/netincomesource.h"
#include "periods/yearendclosing.h"
#include "statements/balancesheet.h"
#include "statements/balancesheetstore.h"
#include "tests/periods/periodfixture.h"

using namespace testing_support;
using vouchers::VoucherKind;

namespace {

// Field order of the month-row strings below. For example, 1111|000|2009|00|2009|01|103800|1|0|0
// is account 1111/000, period 2009/"00", accounting month 2009/01, Dmoney 103800, debtno 1, Cmoney
// 0, creditno 0.
const QString kMonthFields = QStringLiteral("num_1, num_2, Years, Months, acyear, acmonth, Dmoney, "
                                            "debtno, Cmoney, creditno");
// Fields of the entry strings. notedef is left out because the callers select on it.
const QString kEntryFields =
    QStringLiteral("num_1, num_2, notedate, noteno, noteseq, DC, Moneys, memo");

class YearEndClosingTest : public PeriodFixture {
protected:
    // 2008: capital 100000 in cash, a sale of 5000 on credit collected in November, an
    // advertisement of 1200 owed and paid: 2141 and 1141 end the year at zero.
    void enterYear() {
        // Account 1111 ends at 100000 - 1200 + 5000 = 103800. The year's net income is 5000 - 1200
        // = 3800, the amount the tests close with.
        add(VoucherKind::Transfer, "20080102",
            {"借|1111|000||資本|100000", "貸|3111|000||資本|100000"});
        add(VoucherKind::Transfer, "20080315",
            {"借|1141|000||銷貨|5000", "貸|4111|000||銷貨|5000"});
        add(VoucherKind::Transfer, "20080320",
            {"借|6112|000|000|廣告|1200", "貸|2141|000||廣告|1200"});
        add(VoucherKind::Transfer, "20080410",
            {"借|2141|000||付款|1200", "貸|1111|000||付款|1200"});
        add(VoucherKind::Transfer, "20081120",
            {"借|1111|000||收款|5000", "貸|1141|000||收款|5000"});
    }
    // Opening rows are the Months "00" rows of a year.
    QStringList openingRows(const QString& years) {
        return rows("AcBLCE", kMonthFields,
                    QStringLiteral("Months = '00' AND Years = '%1'").arg(years));
    }
    QStringList closingEntries() { return rows("AcACC", kEntryFields, "notedef = 'X'"); }
};

// Only three opening rows are written: 4111 and 6112 are not carried, and 1141 and 2141 end at
// zero. The 3800 goes to 3353 as a December 2008 credit and opens 2009 on 3351.
TEST_F(YearEndClosingTest, CarriesBalancesBooksTheYearsProfitAndOpensTheNextYear) {
    enterYear();
    m_prompter.expectMessage("本會計年度結轉完畢，系統自動開啟下一年度作業");
    ASSERT_TRUE(close(whole(3800)));

    // 1141 and 2141 had equal debits and credits: no opening rows for them.
    EXPECT_EQ(openingRows("2009"), (QStringList{"1111|000|2009|00|2009|01|103800|1|0|0",
                                                "3111|000|2009|00|2009|01|0|0|100000|1",
                                                "3351|000|2009|00|2009|01|0|0|3800|1"}));
    EXPECT_EQ(rows("AcBLCE", kMonthFields, "Years = '2008' AND Months = '12'"),
              QStringList{"3353|000|2008|12|2008|12|0|0|3800|1"});
    EXPECT_EQ(closingEntries(), (QStringList{"1111|000|20090101|888|000|借|103800|期初金額",
                                             "3111|000|20090101|888|000|貸|100000|期初金額",
                                             "3351|000|20090101|999|000|貸|3800|上期結轉",
                                             "3353|000|20081231|999|000|貸|3800|本期損益"}));
    // Every closing entry shares department 000, no project, today's date 20090320 as Cdate, and
    // zero Acmoney fields. removeDuplicates leaves a single string when they all agree.
    QStringList common = rows("AcACC", "deptno, prjno, Cdate, Acmoney, Acmoney1", "notedef = 'X'");
    common.removeDuplicates();
    EXPECT_EQ(common, QStringList{"000||20090320|0|0"});
    EXPECT_EQ(rows("AcBLCE", "CDate", "Months = '00'").value(0), "20090320");
    // NowY moves in both the stored parameters and the session settings.
    EXPECT_EQ(nowY(), "2009");
    EXPECT_EQ(m_session.settings.NowY, "2009");
}

// Each case starts from a fresh company holding 10000 credited to 3351. The net income is given by
// hand, so it need not match the vouchers.
TEST_F(YearEndClosingTest, ProfitLossOrNothingMovesThePriorPeriodRow) {
    // A profit credits 3353 and adds to 3351: 10000 + 3800 = 13800. A loss debits 3353 and
    // subtracts: 10000 - 500 = 9500, and a loss of 12000 turns 3351 into a 2000 debit. A zero
    // result still writes a debit entry of 0 with debtno 1.
    struct Case {
        std::int64_t netIncome;
        const char* profitEntry; // DC|Moneys of "本期損益"
        const char* profitRow;   // Dmoney|debtno|Cmoney|creditno of BE 2008/"12"
        const char* priorRow;    // the same of LBE 2009/"00"
        const char* priorEntry;  // DC|Moneys of "上期結轉"
    } cases[] = {
        {3800, "貸|3800", "0|0|3800|1", "0|0|13800|1", "貸|13800"},
        {-500, "借|500", "500|1|0|0", "0|0|9500|1", "貸|9500"},
        {0, "借|0", "0|1|0|0", "0|0|10000|1", "貸|10000"},
        {-12000, "借|12000", "12000|1|0|0", "2000|1|0|0", "借|2000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.netIncome);
        TearDown();
        SetUp();
        // 10000 of earlier profits already on the prior-period account.
        add(VoucherKind::Transfer, "20080105",
            {"借|1111|000||盈餘|10000", "貸|3351|000||盈餘|10000"});
        m_prompter.allowAnyMessages();
        ASSERT_TRUE(close(whole(c.netIncome)));
        EXPECT_EQ(rows("AcACC", "DC, Moneys", "memo = '本期損益'"), QStringList{c.profitEntry});
        EXPECT_EQ(
            rows("AcBLCE", "Dmoney, debtno, Cmoney, creditno", "num_1 = '3353' AND Months = '12'"),
            QStringList{c.profitRow});
        EXPECT_EQ(
            rows("AcBLCE", "Dmoney, debtno, Cmoney, creditno", "num_1 = '3351' AND Months = '00'"),
            QStringList{c.priorRow});
        EXPECT_EQ(rows("AcACC", "DC, Moneys", "memo = '上期結轉'"), QStringList{c.priorEntry});
    }
}

// NowY 2009 is still running on 2009-03-20 and cannot close. 2008 closes without a message. 2007
// may close but warns of two unclosed years.
TEST_F(YearEndClosingTest, ShowChecksCompareTheWorkingYearWithTheCurrentYear) {
    struct Case {
        const char* nowY;
        const char* message; // empty: none
        bool canClose;
    } cases[] = {
        {"2009", "尚未到結帳日，無法執行結帳作業！", false},
        {"2008", "", true},
        {"2007", "您有 2 年度未做結帳，請依序做結帳作業！", true},
    };
    // The settings change per case on the same company. The prompter is cleared so the transcript
    // holds only this case's message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nowY);
        changeSettings([&](shell::CompanySettings& s) {
            s.NowY = c.nowY;
            s.Fyear = false;
            s.Fdate = 1;
        });
        m_prompter.clear();
        m_prompter.allowAnyMessages();
        const periods::ClosingView view = closing(core::Money()).prepare();
        EXPECT_EQ(view.canClose, c.canClose);
        EXPECT_EQ(m_prompter.transcript(),
                  QString(c.message).isEmpty() ? QStringList{} : QStringList{c.message});
        // The year being opened, in the era form (NowY 2008 opens 98).
        EXPECT_EQ(view.yearText, QString::number(QString(c.nowY).toInt() + 1 - 1911));
    }
}

// Four failures, each checked to leave the tables as they were. The rows added for a case are
// removed afterwards, so the final snapshot must equal the first.
TEST_F(YearEndClosingTest, RefusedOrFailedClosingsStoreNothing) {
    enterYear();
    const Snapshot before = snapshot();
    // A prior-period opening row already stored for 2009 (NowY set back by hand).
    insertRow("AcBLCE", {{"num_1", "3351"},
                         {"num_2", "000"},
                         {"Years", "2009"},
                         {"Months", "00"},
                         {"Cmoney", 1.0}});
    const Snapshot withPriorRow = snapshot();
    m_prompter.expectMessage("下一年度已有前期損益期初餘額，無法執行結帳作業！");
    EXPECT_FALSE(close(whole(3800)));
    EXPECT_EQ(snapshot(), withPriorRow);
    ASSERT_TRUE(
        company().remove("AcBLCE", {{"num_1", "3351"}, {"Years", "2009"}, {"Months", "00"}}));

    // A December row of the profit sub-account: the batch fails on its key, all rolled back.
    insertRow("AcBLCE", {{"num_1", "3353"}, {"num_2", "000"}, {"Years", "2008"}, {"Months", "12"}});
    const Snapshot withProfitRow = snapshot();
    m_prompter.allowAnyMessages();
    EXPECT_FALSE(close(whole(3800)));
    ASSERT_FALSE(m_prompter.messages().empty());
    EXPECT_TRUE(m_prompter.messages().back().text.startsWith("結帳作業出錯，請重新執行\r"));
    EXPECT_EQ(snapshot(), withProfitRow);
    ASSERT_TRUE(
        company().remove("AcBLCE", {{"num_1", "3353"}, {"Years", "2008"}, {"Months", "12"}}));

    // The net income cannot be computed; a profit account that no longer exists.
    periods::YearEndClosing noIncome(
        company(), m_session, m_prompter, [](const QString& year) -> core::Result<core::Money> {
            return core::makeError(core::ErrorCode::Sql, "income of " + year);
        });
    EXPECT_FALSE(noIncome.run());
    EXPECT_EQ(m_prompter.messages().back().text, "income of 2008");
    // 3359 as the prior-period account refuses the closing. LBE is then set back so that AcParam
    // matches the first snapshot.
    changeSettings([](shell::CompanySettings& s) { s.LBE = "3359"; });
    EXPECT_FALSE(close(whole(3800)));
    EXPECT_EQ(m_prompter.messages().back().text, "前期損益科目不存在");
    changeSettings([](shell::CompanySettings& s) { s.LBE = "3351"; });
    EXPECT_EQ(snapshot(), before);
}

// A second sub-account, 3353/001, keeps its 300 as its own opening row, while the 200 posted on
// 3353/000 rolls into 3351 with a net income of zero.
TEST_F(YearEndClosingTest,
       OtherProfitSubAccountsAreCarriedAndPostingsOnTheProfitAccountRollForward) {
    insertRow("AcSBJD",
              {{"num_0", "335"}, {"num_1", "3353"}, {"num_2", "001"}, {"CName", "本期損益-分"}});
    add(VoucherKind::Transfer, "20080501", {"借|1111|000||分|300", "貸|3353|001||分|300"});
    add(VoucherKind::Transfer, "20080601", {"借|1111|000||調整|200", "貸|3353|000||調整|200"});
    m_prompter.allowAnyMessages();
    ASSERT_TRUE(close(core::Money()));
    EXPECT_EQ(openingRows("2009"), (QStringList{"1111|000|2009|00|2009|01|500|1|0|0",
                                                "3351|000|2009|00|2009|01|0|0|200|1",
                                                "3353|001|2009|00|2009|01|0|0|300|1"}));
}

// With StartM 07, accounting year 2008 runs from July 2008 to June 2009. Both vouchers belong to
// it, its last period 2008/"12" is June 2009, and 2009 opens with accounting month 07 on July 1.
TEST_F(YearEndClosingTest, AYearFromJulyClosesOnTheLastDayOfJune) {
    changeSettings([](shell::CompanySettings& s) {
        s.Year = 2;
        s.StartM = "07";
    });
    add(VoucherKind::Transfer, "20081015", {"借|1111|000||銷貨|1000", "貸|4111|000||銷貨|1000"});
    add(VoucherKind::Transfer, "20090310", {"借|1111|000||銷貨|500", "貸|4111|000||銷貨|500"});
    m_prompter.allowAnyMessages();
    ASSERT_TRUE(close(whole(1500)));
    EXPECT_EQ(openingRows("2009"), (QStringList{"1111|000|2009|00|2009|07|1500|1|0|0",
                                                "3351|000|2009|00|2009|07|0|0|1500|1"}));
    EXPECT_EQ(rows("AcBLCE", kMonthFields, "num_1 = '3353'"),
              QStringList{"3353|000|2008|12|2009|06|0|0|1500|1"});
    EXPECT_EQ(rows("AcACC", "notedate, memo", "notedef = 'X'"),
              (QStringList{"20090630|本期損益", "20090701|上期結轉", "20090701|期初金額"}));
}

// After a closing and its taking back, every table is as before (AcParam but for its change
// stamps), also for a year from July; postings of the new year's first month stay.
TEST_F(YearEndClosingTest, TakingTheClosingBackRestoresEveryTable) {
    // Runs once with a calendar year and once with a July year, rebuilding the company each pass.
    // The July pass closes 3800 even though its only voucher is 500, because the amount is given
    // by hand.
    for (const auto& calendar : {std::pair{1, "01"}, std::pair{2, "07"}}) {
        const int year = calendar.first;
        const QString startM = calendar.second;
        SCOPED_TRACE(startM.toStdString());
        TearDown();
        SetUp();
        changeSettings([&](shell::CompanySettings& s) {
            s.Year = year;
            s.StartM = startM;
        });
        if (year == 1)
            enterYear();
        else
            add(VoucherKind::Transfer, "20090310",
                {"借|1111|000||銷貨|500", "貸|4111|000||銷貨|500"});
        const Snapshot before = snapshot();
        m_prompter.allowAnyMessages();
        ASSERT_TRUE(close(whole(3800)));
        // Makes sure the closing changed something, so the later equality shows a real restore.
        ASSERT_NE(snapshot(), before);

        m_prompter.expectQuestion(QStringLiteral("確定刪除結轉至 98 年度的結帳資料？"),
                                  shell::Answer::Yes);
        m_prompter.expectQuestion("是否繼續執行【系統刪除作業】！", shell::Answer::No);
        periods::DataDeletion deletion(company(), m_session, m_prompter);
        EXPECT_EQ(deletion.takeBackClosing(), periods::DataDeletion::Outcome::Finished);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(m_session.settings.NowY, "2008");
    }
}

// After taking back, 2009 keeps only the January month rows of the new posting, and the opening
// rows and every closing entry are gone. Answering Yes to the continue question returns Continue.
TEST_F(YearEndClosingTest, TakingBackKeepsPostingsOfTheNewYearsFirstMonth) {
    enterYear();
    m_prompter.allowAnyMessages();
    ASSERT_TRUE(close(whole(3800)));
    add(VoucherKind::Transfer, "20090105", {"借|1111|000||增資|500", "貸|3351|000||增資|500"});
    const QStringList january = rows("AcBLCE", kMonthFields, "Years = '2009' AND Months = '01'");
    // Two January rows: one for 1111 and one for 3351.
    ASSERT_EQ(january.size(), 2);

    m_prompter.expectQuestion(QStringLiteral("確定刪除結轉至 98 年度的結帳資料？"),
                              shell::Answer::Yes);
    m_prompter.expectQuestion("是否繼續執行【系統刪除作業】！", shell::Answer::Yes);
    periods::DataDeletion deletion(company(), m_session, m_prompter);
    EXPECT_EQ(deletion.takeBackClosing(), periods::DataDeletion::Outcome::Continue);
    EXPECT_EQ(rows("AcBLCE", kMonthFields, "Years = '2009'"), january);
    EXPECT_EQ(closingEntries(), QStringList{});
}

// With the income statement's net income, the balance sheet of January of the new year is the
// one of December of the old: the same class totals and lines, but for the year's profit, which
// has moved from the current-period to the prior-period profit account.
TEST_F(YearEndClosingTest, TheNewYearOpensWithTheOldYearsBalanceSheet) {
    // The 700 is credited to the prior-period account 3351 in December 2008, so the sheets show
    // 3351 moving from 700 to 700 + 3800 = 4500.
    enterYear();
    add(VoucherKind::Transfer, "20081210",
        {"借|1111|000||上年盈餘|700", "貸|3351|000||上年盈餘|700"});
    statements::BalanceSheetStore store(company());
    // Lists the non-zero class totals and then the non-zero lines in the sheet's own order. Unlike
    // rows(), nothing is sorted here.
    auto sheetAt = [&](const QString& day) {
        auto sheet = statements::buildBalanceSheet(store, m_session.settings,
                                                   statements::BalanceSheetLevel::Detail, day);
        EXPECT_TRUE(sheet) << sheet.error().detail.toStdString();
        QStringList lines;
        if (sheet)
            for (auto it = sheet->classTotals.cbegin(); it != sheet->classTotals.cend(); ++it)
                if (!it.value().isZero())
                    lines << QStringLiteral("class %1 %2").arg(it.key(), it.value().toPlainText());
        if (sheet)
            for (const statements::BalanceSheetLine& l : sheet->column.lines)
                if (!l.Moneys.isZero())
                    lines << l.Num_1 + u'/' + l.Num_2 + u' ' + l.Moneys.toPlainText();
        return lines;
    };
    // 1111 holds 103800 + 700 = 104500, and class 3 is 100000 + 700 + 3800 = 104500.
    const QStringList december = sheetAt("20081231");
    ASSERT_EQ(december, (QStringList{"class 1 104500", "class 3 104500", "1111/000 104500",
                                     "3111/000 100000", "3351/000 700", "3353/000 3800"}));
    m_prompter.allowAnyMessages();
    // The net income comes from the income statement here, and the entry check confirms it is the
    // 3800 earned by the vouchers.
    ASSERT_TRUE(periods::YearEndClosing(company(), m_session, m_prompter,
                                        periods::incomeStatementNetIncome(company()))
                    .run());
    EXPECT_EQ(rows("AcACC", "Moneys", "memo = '本期損益'"), QStringList{"3800"});
    // In the new year the year's profit has moved to the prior-period account.
    EXPECT_EQ(sheetAt("20090131"),
              (QStringList{"class 1 104500", "class 3 104500", "1111/000 104500", "3111/000 100000",
                           "3351/000 4500"}));
}

} // namespace
