// The income statement: lines, figures, percentages and refusals of every kind of statement,
// worked by hand from small sets of monthly balances and budgets.

#include <gtest/gtest.h>

#include "statements/incomestatementprint.h"
#include "statements/incomestatementrun.h"
#include "tests/statements/incomestatementfixture.h"

namespace {

using namespace statements;

class IncomeStatementTest : public testing_support::IncomeStatementFixture {
protected:
    // Stored months double as the typed texts, so every check sees consistent input. The defaults
    // give the first quarter of 2009.
    IncomeStatementRequest single(AccountLevel level,
                                  const QString& from = QStringLiteral("200901"),
                                  const QString& to = QStringLiteral("200903")) {
        IncomeStatementRequest r;
        r.level = level;
        r.start = from;
        r.end = to;
        r.startText = from;
        r.endText = to;
        return r;
    }
    // The comparative keeps single()'s first period and adds the option and second period. The
    // tests use option 0 for two years, 1 for two budgets and 2 for actual against budget over the
    // one period.
    IncomeStatementRequest comparative(int option, AccountLevel level, const QString& from2,
                                       const QString& to2) {
        IncomeStatementRequest r = single(level);
        r.kind = StatementKind::Comparative;
        r.compareOption = option;
        r.start2 = r.start2Text = from2;
        r.end2 = r.end2Text = to2;
        return r;
    }
    // Only the report is kept; the focus and the prompter's messages are checked separately in the
    // refusal tests.
    std::optional<IncomeStatementReport> run(const IncomeStatementRequest& r) {
        return runIncomeStatement(company(), m_session, m_prompter, r).report;
    }
    // Printed lines as "account sub name|amount|%" (details) or "caption|amount|%", with a
    // second "|amount|%" on comparative statements.
    static QStringList dump(const IncomeStatementReport& report) {
        QStringList out;
        for (const PrintedLine& l : printedLines(report)) {
            QString text = l.kind == LineKind::Detail ? l.num_1 + u' ' + l.num_2 + u' ' + l.caption
                                                      : l.caption;
            // The number of amount/percent pairs follows shape.columns: one on a single statement,
            // two on a comparative.
            for (int c = 0; c < report.statement.shape.columns; ++c)
                text += u'|' + l.amount[c] + u'|' + l.percent[c];
            out << text;
        }
        return out;
    }
    // Revenue 10000, cost 4000 and salaries 1000 give net income 5000, and every percentage is
    // relative to the 10000 of revenue: 4000 prints 40.00.
    void smallYear() {
        balance("4111", "000", "200901", 0, 10000);
        balance("5111", "000", "200902", 4000, 0);
        balance("6211", "000", "200903", 1000, 0);
        balance("1111", "000", "200901", 5000, 0); // balance-sheet rows never show
    }
};

TEST_F(IncomeStatementTest, SingleActualStatementLinesAndFigures) {
    smallYear();
    auto report = run(single(AccountLevel::Detail));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->layout, IncomeLayout::IE);
    EXPECT_EQ(report->title, QStringLiteral("損益表-明細科目"));
    // Class captions come from each class's own group row; no class 7 rows, so no 稅前淨利(損)
    // line and the net income is R - C5 - E6 - T8. Each group total names its group; net sales
    // follows the last "41" group; percentages all carry two decimals.
    const QStringList expected{"營業收入||",
                               "銷貨收入||",
                               "4111 000 銷貨收入|10,000|100.00",
                               "銷貨收入合計|10,000|100.00",
                               "銷貨淨額|10,000|100.00",
                               "營業收入合計|10,000|100.00",
                               "營業成本||",
                               "銷貨成本||",
                               "5111 000 銷貨成本|4,000|40.00",
                               "銷貨成本合計|4,000|40.00",
                               "銷貨毛利(損)|6,000|60.00",
                               "營業成本合計|4,000|40.00",
                               "營業毛利(損)|6,000|60.00",
                               "營業費用||",
                               "人事費用||",
                               "6211 000 薪資支出|1,000|10.00",
                               "人事費用合計|1,000|10.00",
                               "營業費用合計|1,000|10.00",
                               "營業淨利(損)|5,000|50.00",
                               "稅後淨利(損)|5,000|50.00"};
    EXPECT_EQ(dump(*report), expected);
    // 10000 - 4000 - 1000 = 5000.
    EXPECT_EQ(report->statement.netIncome(), core::Money::fromWhole(5000));
    EXPECT_EQ(report->periodLine, QStringLiteral("列印期間98/01/01至98/03/31"));
}

TEST_F(IncomeStatementTest, ZeroRevenueOtherSevenGroupsAndTax) {
    // Adds a "73" group under class 7 with its own account 7311, so the class-7 branch of the
    // layout is exercised.
    group("7", "731", "其他收支");
    account("731", "7311", "000", "其他項目");
    // Cost 300 with no revenue, the "73" debit of 50 counted as 0, and tax 20: the pre-tax line is
    // -300 and the after-tax line -320.
    balance("5111", "000", "200901", 300, 0);
    balance("7311", "000", "200901", 50, 0);
    balance("8111", "000", "200902", 20, 0);
    auto report = run(single(AccountLevel::General));
    ASSERT_TRUE(report);
    const QStringList lines = dump(*report);
    // No revenue: every percentage blank. A "73" group prints blank amounts and counts 0.
    EXPECT_TRUE(lines.contains("7311 000 其他項目||"));
    EXPECT_TRUE(lines.contains("其他收支合計||")); // its group total
    EXPECT_TRUE(lines.contains("稅前淨利(損)|-300|"));
    EXPECT_TRUE(lines.contains("所得稅合計|20|"));
    EXPECT_EQ(lines.back(), "稅後淨利(損)|-320|");
    // The decimals of the run format every amount.
    IncomeStatementRequest two = single(AccountLevel::General);
    // The decimals are a string on the request; "2" reformats the same -320 as "-320.00".
    two.decimals = QStringLiteral("2");
    auto decimals = run(two);
    ASSERT_TRUE(decimals);
    EXPECT_EQ(dump(*decimals).back(), "稅後淨利(損)|-320.00|");
    EXPECT_EQ(m_session.AmountFormat, QStringLiteral("#,##0")); // the run leaves it alone
}

TEST_F(IncomeStatementTest, SalesCostCaptionByLayout) {
    // Revenue 1000 less returns 100 (the 4171 debit) gives net sales 900. After 5111 the gross
    // line is 900 - 100 = 800, or 88.89%; after 5211 it is 900 - 300 = 600, or 66.67%.
    group("5", "521", "進貨成本");
    account("521", "5211", "000", "進貨");
    balance("4111", "000", "200901", 0, 1000);
    balance("5111", "000", "200901", 100, 0);
    balance("5211", "000", "200901", 200, 0);
    balance("4171", "000", "200901", 100, 0); // a second "41" group: returns
    budget("4111", "000", "200901", 900);
    budget("5211", "000", "200901", 150);
    auto groupCaptions = [this](const IncomeStatementRequest& r) {
        // Only GroupTotal lines are collected, in print order; a refused run yields an empty list.
        QStringList captions;
        if (auto report = run(r))
            for (const PrintedLine& l : printedLines(*report))
                if (l.kind == LineKind::GroupTotal)
                    captions << l.caption;
        return captions;
    };
    // Every group total is named after its group, in every layout.
    const QStringList all{"銷貨收入合計", "銷貨退回及折讓合計", "銷貨成本合計", "進貨成本合計"};
    EXPECT_EQ(groupCaptions(single(AccountLevel::Detail)), all);
    EXPECT_EQ(groupCaptions(single(AccountLevel::General)), all);
    // Budgets exist only for 4111 and 5211, so the budget statement has only their two group
    // totals.
    IncomeStatementRequest budget = single(AccountLevel::Detail);
    budget.content = StatementContent::Budget;
    EXPECT_EQ(groupCaptions(budget), (QStringList{"銷貨收入合計", "進貨成本合計"}));
    // The gross line follows each "51"/"52" group: all "41" groups less the "51"/"52" totals
    // so far (net sales 900).
    auto report = run(single(AccountLevel::General));
    ASSERT_TRUE(report);
    EXPECT_EQ(dump(*report).filter(QStringLiteral("銷貨毛利")),
              (QStringList{"銷貨毛利(損)|800|88.89", "銷貨毛利(損)|600|66.67"}));
}

TEST_F(IncomeStatementTest, RefusalsAndTheirMessages) {
    balance("1111", "000", "200901", 5000, 0);
    // Each case changes a fresh detail-level request and expects exactly one message and the field
    // the window should focus.
    struct Case {
        const char* name;
        std::function<void(IncomeStatementRequest&)> change;
        const char* message;
        RunFocus focus;
    } cases[] = {
        {"no actual rows", [](auto&) {}, "沒有相關資料可供列印", RunFocus::Start},
        {"no budget rows", [](auto& r) { r.content = StatementContent::Budget; },
         "無預算資料可供列印！", RunFocus::Start},
        {"three decimals", [](auto& r) { r.decimals = "3"; },
         "金額小數位數不得多於二位數或為負位數", RunFocus::Decimals},
        {"negative decimals", [](auto& r) { r.decimals = "-1"; },
         "金額小數位數不得多於二位數或為負位數", RunFocus::Decimals},
        {"no second period",
         [](auto& r) {
             r.kind = StatementKind::Comparative;
             r.compareOption = 0;
             // Option 0 needs both second-period months; only the end text is given.
             r.end2Text = "200812";
         },
         "各年度起訖年月未輸入！", RunFocus::Start2},
        {"empty first period",
         [](auto& r) {
             r.kind = StatementKind::Comparative;
             // Option 2 compares actual against budget over the first period, which holds no
             // income data.
             r.compareOption = 2;
         },
         "無 200901 至 200903 資料可供列印！", RunFocus::Start},
        {"range over two years",
         [](auto& r) {
             r.kind = StatementKind::Comparative;
             r.compareOption = 2;
             // An end of 201001 puts the range across two fiscal years.
             r.end = "201001";
         },
         "輸入日期範圍不在同一會計年度之內", RunFocus::Start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IncomeStatementRequest r = single(AccountLevel::Detail);
        c.change(r);
        // Clearing the transcript before each case lets the transcript hold only this case's
        // message.
        m_prompter.clear();
        m_prompter.allowAnyMessages();
        const IncomeStatementOutcome outcome =
            runIncomeStatement(company(), m_session, m_prompter, r);
        EXPECT_FALSE(outcome.report);
        EXPECT_EQ(outcome.focus, c.focus);
        EXPECT_EQ(m_prompter.transcript(), QStringList{QString::fromUtf8(c.message)});
    }
}

TEST_F(IncomeStatementTest, DecimalsEditCheck) {
    m_prompter.allowAnyMessages();
    const struct {
        const char* text;
        const char* message;
    } cases[] = {{"0", nullptr},
                 {"2", nullptr},
                 {"x", "請輸入數值 0、1、2"},
                 {"", "請輸入數值 0、1、2"},
                 {"3", "必須是 0、1、2"},
                 {"-1", "必須是 0、1、2"}};
    for (const auto& c : cases) {
        m_prompter.clear();
        // The check passes exactly when no message is expected.
        EXPECT_EQ(checkDecimalsEdit(QString::fromUtf8(c.text), m_prompter), c.message == nullptr)
            << c.text;
        EXPECT_EQ(m_prompter.transcript(),
                  c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
    }
}

TEST_F(IncomeStatementTest, ComparativeOfTwoYears) {
    // First period: revenue 1000 and cost 400. Second period (2008 Q1): revenue 500 + 200 = 700,
    // so 500 prints 71.43% and 200 prints 28.57%.
    balance("4111", "000", "200901", 0, 1000);
    balance("5111", "000", "200902", 400, 0);
    balance("4111", "000", "200801", 0, 500);
    balance("4611", "000", "200801", 0, 200); // only in the second period
    auto report = run(comparative(0, AccountLevel::General, "200801", "200803"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->layout, IncomeLayout::IETemp2);
    EXPECT_EQ(report->headings[0], report->firstDay + "至" + report->lastDay + " 實際額");
    EXPECT_EQ(report->headings[1], QStringLiteral("97/01/01至97/03/31 實際額"));
    EXPECT_EQ(report->periodLine2, QStringLiteral("列印期間97/01/01至97/03/31"));
    const QStringList lines = dump(*report);
    EXPECT_TRUE(lines.contains("4111 000 銷貨收入|1,000|100.00|500|71.43"));
    EXPECT_TRUE(lines.contains("4611 000 勞務收入|0|0.00|200|28.57"));
    EXPECT_TRUE(lines.contains("營業收入合計|1,000|100.00|700|100.00"));
    // Class 5 exists only in the first period: the second column shows 0 there.
    EXPECT_TRUE(lines.contains("營業毛利(損)|600|60.00|700|100.00"));
    EXPECT_EQ(lines.back(), "稅後淨利(損)|600|60.00|700|100.00");
}

TEST_F(IncomeStatementTest, ComparativeActualAgainstBudgetWithoutRevenue) {
    // There is no revenue, so the base is 0. The February budget of 150 falls inside the period.
    balance("5111", "000", "200901", 200, 0);
    budget("5111", "000", "200902", 150);
    // Option 2 needs no second period; the empty months are passed as default QStrings.
    auto report = run(comparative(2, AccountLevel::Detail, {}, {}));
    ASSERT_TRUE(report);
    // One period, two kinds: the headings differ in the kind only.
    const QString period = report->firstDay + "至" + report->lastDay;
    EXPECT_EQ(report->headings, (QStringList{period + " 實際額", period + " 預算額"}));
    const QStringList lines = dump(*report);
    // Base 0 in both columns: details blank, derived lines "0.00".
    EXPECT_TRUE(lines.contains("5111 000 銷貨成本|200||150|"));
    EXPECT_TRUE(lines.contains("營業毛利(損)|-200|0.00|-150|0.00"));
    EXPECT_EQ(lines.back(), "稅後淨利(損)|-200|0.00|-150|0.00");
    auto general = run(comparative(2, AccountLevel::General, {}, {}));
    ASSERT_TRUE(general);
    EXPECT_EQ(general->headings[1], period + " 預算額");
}

TEST_F(IncomeStatementTest, BudgetStatementGeneralLevelKeepsSubAccountRows) {
    // Two sub-accounts of 4111 with budgets of 600 and 400. At general level each row still prints
    // under 4111 000, as 60.00% and 40.00% of 1000, and net income is 1000 - 250 = 750.
    account("411", "4111", "001", "甲產品");
    account("411", "4111", "002", "乙產品");
    budget("4111", "001", "200901", 600);
    budget("4111", "002", "200902", 400);
    budget("5111", "000", "200903", 250);
    IncomeStatementRequest r = single(AccountLevel::General);
    r.content = StatementContent::Budget;
    auto report = run(r);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->layout, IncomeLayout::BU2);
    EXPECT_EQ(dump(*report).filter(QStringLiteral("4111 000")),
              (QStringList{"4111 000 銷貨收入|600|60.00", "4111 000 銷貨收入|400|40.00"}));
    EXPECT_EQ(report->statement.netIncome(), core::Money::fromWhole(750));
    // The comparison of budgets adds such rows up under their one key.
    auto both = run(comparative(1, AccountLevel::General, "200901", "200903"));
    ASSERT_TRUE(both);
    EXPECT_TRUE(dump(*both).contains("4111 000 銷貨收入|1,000|100.00|1,000|100.00"));
}

TEST_F(IncomeStatementTest, PeriodsCountedFromTheFirstMonthOfTheYear) {
    // Year 2 with StartM 07 makes the stored month 01 the July of the fiscal year. So 200901 holds
    // July 2009, and 200907 holds January 2010.
    m_session.settings.Year = 2;
    m_session.settings.StartM = QStringLiteral("07");
    balance("4111", "000", "200901", 0, 700); // July 2009
    balance("4111", "000", "200907", 0, 999); // January 2010
    // Calendar July to September 2009 maps to the stored period 200901–200903. Only the 700 falls
    // inside it; the 999 of January 2010 does not.
    auto report = run(single(AccountLevel::Detail, "200907", "200909"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->period.from, QStringLiteral("200901"));
    EXPECT_EQ(report->period.to, QStringLiteral("200903"));
    EXPECT_EQ(report->statement.netIncome(), core::Money::fromWhole(700));
    EXPECT_EQ(report->periodLine, QStringLiteral("列印期間98/07/01至98/09/30"));
}

} // namespace
