// budget_test.cpp: the budget grid of a department and year, its rows, the year-wide copy and
// clearing, and the income statement's budget comparison over budgets entered here.

#include <gtest/gtest.h>

#include "budgets/budget.h"
#include "budgets/budgetsheet.h"
#include "budgets/budgetyear.h"
#include "statements/incomestatementprint.h"
#include "statements/incomestatementrun.h"
#include "tests/budgets/budgetfixture.h"

namespace {

using budgets::BudgetSheet;
using budgets::BudgetYear;
using budgets::CopySource;
using core::Money;
using shell::Answer;

// Wraps Money::fromWhole so tests can pass whole amounts to the Money overload of
// BudgetSheet::setAmount instead of typed text.
Money whole(std::int64_t n) {
    return Money::fromWhole(n);
}

// --- Arithmetic ---

TEST(BudgetArithmetic, PercentagesAreExactChangesRoundedToCents) {
    // Amounts are in Money units, 10,000 to one whole unit: 1'000'000 is 100, 3'333'300 is 333.33
    // and 50 is 0.005.
    struct Case {
        std::int64_t units;
        const char* percent;
        std::int64_t expected;
    } cases[] = {
        {1'000'000, "0", 1'000'000},  // 100 copies as it is
        {1'000'000, "10", 1'100'000}, // +10 %
        {1'000'000, "-100", 0},       // nothing left
        {3'333'300, "10", 3'666'600}, // 333.33 x 1.1 = 366.663 -> 366.66
        {50, "0", 100},               // 0.005 rounds away from zero to 0.01
        {-12'345, "12.5", -13'900},   // -1.2345 x 1.125 = -1.38881.. -> -1.39
        {1, "0", 0},                  // 0.0001 -> 0.00
    };
    // Each percent text is parsed, then applied to the amount as amount x (1 + percent/100) and
    // rounded to cents. For example, 333.33 at "10" gives 366.663, which is stored as 3'666'600
    // units.
    for (const auto& c : cases) {
        const auto p = budgets::parsePercent(QString::fromLatin1(c.percent));
        ASSERT_TRUE(p) << c.percent;
        EXPECT_EQ(budgets::withPercent(Money::fromUnits(c.units), *p).units(), c.expected)
            << c.units << " " << c.percent;
    }
    // These texts must all parse to nothing: letters, a third decimal place, a change below -100 %
    // and the empty text.
    for (const char* bad : {"abc", "10.555", "-100.01", ""})
        EXPECT_FALSE(budgets::parsePercent(QString::fromLatin1(bad))) << bad;
}

// With Year set to 2 and StartM set to "07", accounting period 1 of 2009 is calendar 2009-07, and
// period 7 (six months on) crosses into 2010-01. Setting Year back to 1 makes period 7 the
// calendar month 2009-07 again, even though StartM is unchanged.
TEST(BudgetArithmetic, PeriodsOfAnAccountingYearStartingInJuly) {
    shell::SessionContext session;
    session.settings.Year = 2;
    session.settings.StartM = QStringLiteral("07");
    const auto first = budgets::calendarMonthOf(2009, 1, session);
    const auto seventh = budgets::calendarMonthOf(2009, 7, session);
    EXPECT_EQ(first.acyear + first.acmonth, QStringLiteral("200907"));
    EXPECT_EQ(seventh.acyear + seventh.acmonth, QStringLiteral("201001"));
    session.settings.Year = 1;
    const auto calendar = budgets::calendarMonthOf(2009, 7, session);
    EXPECT_EQ(calendar.acyear + calendar.acmonth, QStringLiteral("200907"));
}

// --- The grid of one department and year ---

class BudgetSheetTest : public budgets_test::BudgetFixture {
protected:
    // Each call replaces `sheet`, which destroys the previous BudgetSheet. A reference returned by
    // an earlier call must not be used after the next call, so the tests stop using `s` or
    // `company` once they have reopened.
    BudgetSheet& open(const char* year = "2009", const char* dept = "000") {
        sheet = std::make_unique<BudgetSheet>(company(), m_session, m_prompter);
        EXPECT_TRUE(sheet->open(QString::fromLatin1(year), QString::fromLatin1(dept)));
        return *sheet;
    }
    std::unique_ptr<BudgetSheet> sheet;
};

// The department is given in lower case and comes back upper case. Amounts keep every cent: 0.1 +
// 0.2 + "1,000" (thousands separator accepted) totals exactly 10'003'000 units.
TEST_F(BudgetSheetTest, SavedLinesAreStoredPerNonZeroPeriodAndReadBack) {
    BudgetSheet& s = open("2009", "d01"); // the department in another letter case
    EXPECT_EQ(s.department(), QStringLiteral("D01"));
    // An empty sub-account is stored as "000", as the saved rows below show.
    auto row = s.addLine(QStringLiteral("6111"), {});
    ASSERT_TRUE(row);
    ASSERT_TRUE(s.setAmount(*row, 1, QStringLiteral("0.1")));
    ASSERT_TRUE(s.setAmount(*row, 2, QStringLiteral("0.2")));
    ASSERT_TRUE(s.setAmount(*row, 12, QStringLiteral("1,000")));
    EXPECT_EQ(s.lines()[*row].total(), Money::fromUnits(10'003'000)); // exactly 1,000.3
    // 4111 is added after 6111 but ends up at index 0, because the grid is kept sorted by account.
    ASSERT_TRUE(s.addLine(QStringLiteral("4111"), QStringLiteral("000")));
    EXPECT_EQ(s.lines()[0].num_1, QStringLiteral("4111")); // kept in account order
    EXPECT_TRUE(s.isDirty());
    ASSERT_TRUE(s.save());
    EXPECT_FALSE(s.isDirty());
    // 4111 has no amount: nothing stored for it.
    EXPECT_EQ(budgetsOf("2009"),
              (QStringList{"D01 6111 000 01 0.1 2009 01", "D01 6111 000 02 0.2 2009 02",
                           "D01 6111 000 12 1000 2009 12"}));
    // Saving writes one AcBUDD row per non-zero period and one AcBUDH header per account that has
    // an amount. The empty 4111 line leaves no trace in either table.
    EXPECT_EQ(headersOf("2009"), QStringList{"D01 6111 000"});

    // Reopening reads the lines back from storage, and the account name is filled in from the
    // chart.
    BudgetSheet& again = open("2009", "D01");
    ASSERT_EQ(again.lines().size(), 1);
    EXPECT_EQ(again.lines()[0].CName, QStringLiteral("薪資支出-推銷"));
    EXPECT_EQ(again.lines()[0].total(), Money::fromUnits(10'003'000));
    // Another department's grid is its own.
    EXPECT_TRUE(open("2009", "000").lines().isEmpty());
}

// Each refused addLine or setAmount must show its exact message through the scripted prompter and
// leave the single 6111 line unchanged and empty.
TEST_F(BudgetSheetTest, RefusalsLeaveTheGridAsItWas) {
    BudgetSheet& s = open();
    ASSERT_TRUE(s.addLine(QStringLiteral("6111"), {}));
    struct Case {
        const char* num_1;
        const char* num_2;
        const char* message;
    } cases[] = {
        {"9999", "", "會計科目不存在：9999 000"},
        {"1113", "000", "統制帳戶不能輸入預算，請輸入其明細科目"},
        {"6111", "000", "資料重覆，請檢查後重新輸入"},
    };
    for (const Case& c : cases) {
        m_prompter.expectMessage(QString::fromUtf8(c.message));
        EXPECT_FALSE(s.addLine(QString::fromLatin1(c.num_1), QString::fromLatin1(c.num_2)));
    }
    // A letter in the amount, thirteen digits and five decimals are each refused for period 1 of
    // row 0.
    for (const char* bad : {"12a", "1234567890123", "1.23456"}) {
        m_prompter.expectMessage(QStringLiteral("金額輸入錯誤"));
        EXPECT_FALSE(s.setAmount(0, 1, QString::fromLatin1(bad))) << bad;
    }
    EXPECT_EQ(s.lines().size(), 1);
    EXPECT_TRUE(s.lines()[0].isEmpty());

    // A separate sheet is used so that failed opens cannot disturb `s`. An unknown department and
    // a two-digit year are both refused, and the sheet stays closed.
    BudgetSheet other(company(), m_session, m_prompter);
    m_prompter.expectMessage(QStringLiteral("部門代號不存在：D99"));
    EXPECT_FALSE(other.open(QStringLiteral("2009"), QStringLiteral("D99")));
    m_prompter.expectMessage(QStringLiteral("年度輸入錯誤"));
    EXPECT_FALSE(other.open(QStringLiteral("98"), QStringLiteral("000")));
    EXPECT_FALSE(other.isOpen());
}

// --- Copy and clear ---

class BudgetYearTest : public BudgetSheetTest {
protected:
    // Builds a new BudgetYear for each copy into 2009 over the shared store. The percent text is
    // dereferenced without a check, so callers must pass text that parses.
    core::Result<int> copy(CopySource source, std::optional<QString> dept, const char* percent) {
        BudgetYear year(sheetStore(), m_session, m_prompter);
        return year.copy({QStringLiteral("2009"), std::move(dept), source,
                          *budgets::parsePercent(QString::fromLatin1(percent))});
    }
    // The store is created on first use and kept, so every BudgetYear built in one test works on
    // the same BudgetStore.
    budgets::BudgetStore& sheetStore() {
        if (!store)
            store = std::make_unique<budgets::BudgetStore>(company());
        return *store;
    }
    std::unique_ptr<budgets::BudgetStore> store;
};

// The 2008 budget is copied into 2009 for every department (nullopt) at +10 %. 1000 becomes 1100,
// and 333.33 becomes 366.663, rounded to 366.66. The result counts the two rows written.
TEST_F(BudgetYearTest, LastYearsBudgetIsCopiedWithAPercentageForEveryDepartment) {
    budgetRow("000", "4111", "200801", 1000);
    budgetRow("D01", "6111", "200812", 333.33);
    auto written = copy(CopySource::Budget, std::nullopt, "10");
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, 2);
    EXPECT_EQ(budgetsOf("2009"),
              (QStringList{"000 4111 000 01 1100 2009 01", "D01 6111 000 12 366.66 2009 12"}));
    // A second copy asks before it replaces; the default is No, and No keeps the year.
    m_prompter.expectQuestion(QStringLiteral("本年度已有預算資料，是否以複製的資料取代？"),
                              Answer::No);
    // Answering No turns the copy into a Cancelled error, and the two rows already stored stay as
    // they are.
    EXPECT_EQ(copy(CopySource::Budget, QStringLiteral("D01"), "0").error().code,
              core::ErrorCode::Cancelled);
    EXPECT_EQ(
        m_prompter.defaultAnswerOf(QStringLiteral("本年度已有預算資料，是否以複製的資料取代？")),
        Answer::No);
    EXPECT_EQ(budgetsOf("2009").size(), 2);
    // Replacing one department leaves the other as it was.
    m_prompter.expectQuestion(QStringLiteral("本年度已有預算資料，是否以複製的資料取代？"),
                              Answer::Yes);
    // This copy is limited to D01 at 0 %, so D01's row goes back to 333.33 while 000 keeps its
    // 1100.
    ASSERT_TRUE(copy(CopySource::Budget, QStringLiteral("D01"), "0"));
    EXPECT_EQ(budgetsOf("2009"),
              (QStringList{"000 4111 000 01 1100 2009 01", "D01 6111 000 12 333.33 2009 12"}));
}

// Actual month totals become budgets with each account's natural sign. For revenue, credit minus
// debit: 5100 - 100 = 5000. For expenses, debit minus credit: 800. Balance-sheet accounts are
// skipped. Department 000 reads the company rows of AcBLCE.
TEST_F(BudgetYearTest, ActualsAreCopiedWithTheirNaturalSignFromTheCompanyOrTheDepartment) {
    monthRow("4111", "200803", 100, 5100);     // revenue: credit - debit = 5,000
    monthRow("6111", "200803", 800, 0);        // expense: debit - credit = 800
    monthRow("1111", "200803", 9000, 0);       // balance-sheet account: not copied
    monthRow("6111", "200804", 300, 0, "D01"); // the department's own lines
    ASSERT_TRUE(copy(CopySource::Actual, QStringLiteral("000"), "0"));
    EXPECT_EQ(budgetsOf("2009"),
              (QStringList{"000 4111 000 03 5000 2009 03", "000 6111 000 03 800 2009 03"}));
    // D01 reads its own AcDEPT row: 300 at -50 % gives 150, which is the last row in sorted order.
    ASSERT_TRUE(copy(CopySource::Actual, QStringLiteral("D01"), "-50"));
    EXPECT_EQ(budgetsOf("2009").last(), QStringLiteral("D01 6111 000 04 150 2009 04"));

    // There are no 2008 budget rows in this test, so copying a budget is refused with a message
    // and a Refused error, unlike the Cancelled error returned when the user declines.
    m_prompter.expectMessage(QStringLiteral("無 2008 年度的預算資料可供複製"));
    EXPECT_EQ(copy(CopySource::Budget, std::nullopt, "0").error().code, core::ErrorCode::Refused);
}

// Clearing D01 of 2009 must leave the 000 row that budgetRow inserted.
TEST_F(BudgetYearTest, ClearingAsksWithNoAsDefaultAndTakesOneDepartment) {
    budgetRow("000", "4111", "200901", 1000);
    BudgetSheet& s = open("2009", "D01");
    auto row = s.addLine(QStringLiteral("6111"), {});
    ASSERT_TRUE(row);
    // The return value of this setAmount call is not checked here.
    s.setAmount(*row, 3, whole(50));
    ASSERT_TRUE(s.save());
    BudgetYear year(sheetStore(), m_session, m_prompter);
    const QString question = QStringLiteral("確定清除 2009 年度 部門 D01 的預算資料?");
    m_prompter.expectQuestion(question, Answer::No);
    // Answering No leaves the data in place and makes clear return false. The prompter also
    // confirms that No was the offered default.
    EXPECT_FALSE(year.clear(QStringLiteral("2009"), QStringLiteral("D01")));
    EXPECT_EQ(m_prompter.defaultAnswerOf(question), Answer::No);
    m_prompter.expectQuestion(question, Answer::Yes);
    ASSERT_TRUE(year.clear(QStringLiteral("2009"), QStringLiteral("D01")));
    // The surviving row was written by budgetRow without acyear or acmonth. Those two empty
    // columns leave the trailing spaces in the joined text.
    EXPECT_EQ(budgetsOf("2009"), QStringList{"000 4111 000 01 1000  "});
    EXPECT_TRUE(headersOf("2009").isEmpty());
}

// --- The income statement's budget comparison ---

TEST_F(BudgetSheetTest, BudgetEnteredForAYearPrintsOnTheIncomeStatement) {
    BudgetSheet& company = open("2009", "000");
    auto sales = company.addLine(QStringLiteral("4111"), {});
    ASSERT_TRUE(sales);
    company.setAmount(*sales, 1, whole(1500));
    company.setAmount(*sales, 2, whole(500));
    ASSERT_TRUE(company.save());
    BudgetSheet& dept = open("2009", "D01");
    auto salaries = dept.addLine(QStringLiteral("6111"), {});
    ASSERT_TRUE(salaries);
    dept.setAmount(*salaries, 2, whole(300));
    ASSERT_TRUE(dept.save());
    monthRow("4111", "200901", 0, 1800);

    using namespace statements;
    IncomeStatementRequest request;
    request.level = AccountLevel::Detail;
    request.start = request.startText = QStringLiteral("200901");
    request.end = request.endText = QStringLiteral("200903");
    request.content = StatementContent::Budget;
    auto budget = runIncomeStatement(this->company(), m_session, m_prompter, request).report;
    ASSERT_TRUE(budget);
    QStringList details;
    // Only detail lines are kept, each as account, first amount and first percent.
    for (const PrintedLine& l : printedLines(*budget))
        if (l.kind == LineKind::Detail)
            details << l.num_1 + u' ' + l.amount[0] + u' ' + l.percent[0];
    // Every department's budget, against the budgeted revenue.
    EXPECT_EQ(details, (QStringList{"4111 2,000 100.00", "6111 300 15.00"}));

    // This year's actual figures beside the budget of the same months.
    request.content = StatementContent::Actual;
    // With the comparative kind and compare option 2, actual figures go in column 0 and the budget
    // of the same months in column 1: 1,800 against 2,000 for 4111.
    request.kind = StatementKind::Comparative;
    request.compareOption = 2;
    auto compared = runIncomeStatement(this->company(), m_session, m_prompter, request).report;
    ASSERT_TRUE(compared);
    const auto lines = printedLines(*compared);
    // The 4111 detail line is looked up by account rather than by position.
    const auto sold = std::find_if(lines.begin(), lines.end(), [](const PrintedLine& l) {
        return l.kind == LineKind::Detail && l.num_1 == QStringLiteral("4111");
    });
    ASSERT_NE(sold, lines.end());
    EXPECT_EQ(sold->amount[0], QStringLiteral("1,800"));
    EXPECT_EQ(sold->amount[1], QStringLiteral("2,000"));
}

} // namespace
