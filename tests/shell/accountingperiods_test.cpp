/*
 * Tests two accounting-year helpers against a SessionContext built from a Year mode and a start
 * month. ToAccountingPeriod turns a calendar year and month into the accounting year and month.
 * CheckDateRange either accepts a date range or shows one refusal message through the prompter and
 * returns false. Year 2 cases shift by the start month, while Year 0 and Year 1 cases pass the
 * inputs through unchanged. Each suite lists inputs beside their expected outputs.
 */
#include "shell/accountingperiods.h"

#include <gtest/gtest.h>

#include "shell/sessioncontext.h"
#include "tests/support/printing.h"
#include "tests/support/scriptedprompter.h"

using shell::SessionContext;
using testing_support::ScriptedPrompter;

namespace {

// Only Year and StartM are set; every other setting keeps its default.
SessionContext company(int year, const char* startM) {
    SessionContext ctx;
    ctx.settings.Year = year;
    ctx.settings.StartM = QLatin1String(startM);
    return ctx;
}

struct PeriodCase {
    int year;
    const char* startM;
    const char* calendarYear;
    const char* month;
    const char* years;
    const char* months;
};
// gtest calls PrintTo to name a failing parameter; only year and startM are printed here, and the
// dates show in the failed expectation itself.
void PrintTo(const PeriodCase& c, std::ostream* os) {
    testing_support::printFields(os, c.year, c.startM);
}

class AccountingPeriods : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(AccountingPeriods, FollowTheStartMonth) {
    const PeriodCase& c = GetParam();
    const auto period = shell::ToAccountingPeriod(
        QLatin1String(c.calendarYear), QLatin1String(c.month), company(c.year, c.startM));
    ASSERT_TRUE(period.ok());
    // In fiscal mode the month comes back with two digits, while calendar mode returns a month
    // such as "3" exactly as given.
    EXPECT_EQ(period->years, QLatin1String(c.years));
    EXPECT_EQ(period->months, QLatin1String(c.months));
}

// A fiscal period is labelled by the calendar year it starts in. With StartM 07, June 2009 becomes
// month 6 − 7 + 12 + 1 = 12 of 2008, March 2009 becomes month 9 of 2008, and July 2010 becomes
// month 1 of 2010. With StartM 01, the month and year are unchanged.
INSTANTIATE_TEST_SUITE_P(
    CalendarAndFiscal, AccountingPeriods,
    ::testing::Values(PeriodCase{2, "07", "2009", "06", "2008", "12"},
                      PeriodCase{2, "01", "2009", "06", "2009", "06"},
                      PeriodCase{2, "07", "2009", "03", "2008", "09"},
                      PeriodCase{2, "07", "2010", "07", "2010", "01"},
                      PeriodCase{2, "07", "2009", "12", "2009", "06"},
                      // A one-digit StartM is still month 7, not text "7" > "10".
                      PeriodCase{2, "7", "2009", "10", "2009", "04"},
                      // Calendar periods: the inputs as they are, even with StartM 07.
                      PeriodCase{1, "07", "2009", "03", "2009", "03"},
                      PeriodCase{0, "07", "2009", "3", "2009", "3"}));

// Each of these gives an Invalid error instead of a period: month 13 or 00, a non-numeric year,
// and an empty or out-of-range start month.
TEST(AccountingPeriods, FiscalPeriodsRefuseWhatIsNoMonth) {
    for (const auto& [year, month, startM] : {std::tuple{"2009", "13", "07"},
                                              {"2009", "00", "07"},
                                              {"x", "03", "07"},
                                              {"2009", "03", ""},
                                              {"2009", "03", "13"}}) {
        const auto period = shell::ToAccountingPeriod(QLatin1String(year), QLatin1String(month),
                                                      company(2, startM));
        ASSERT_FALSE(period.ok()) << year << month << startM;
        EXPECT_EQ(period.error().code, core::ErrorCode::Invalid);
    }
}

struct RangeCase {
    int year;
    const char* startM;
    const char* start;
    const char* end;
    const char* message; // empty: accepted
};
void PrintTo(const RangeCase& c, std::ostream* os) {
    testing_support::printFields(os, c.year, c.startM, c.start, c.end);
}

class DateRanges : public ::testing::TestWithParam<RangeCase> {};

// A message is queued only for a refused case, and the call must return true exactly when no
// message is expected.
TEST_P(DateRanges, AreCheckedAgainstOneAccountingYear) {
    const RangeCase& c = GetParam();
    ScriptedPrompter prompter;
    const QString message = QString::fromUtf8(c.message);
    if (!message.isEmpty())
        prompter.expectMessage(message);
    EXPECT_EQ(shell::CheckDateRange(QLatin1String(c.start), QLatin1String(c.end),
                                    company(c.year, c.startM), prompter),
              message.isEmpty())
        << c.start << ".." << c.end;
}

// There is one text per refusal: a range spanning two accounting years, a start after its end, and
// a date that does not parse.
constexpr auto kNotOneYear = "輸入日期範圍不在同一會計年度之內";
constexpr auto kStartAfterEnd = "日期起值不得大於迄值";
constexpr auto kBadDate = "日期輸入錯誤";

// For a calendar year starting in January, an empty end checks the start date alone and six-digit
// year-month values are accepted. "2009" alone and month 13 are bad dates, and December 2009 to
// January 2010 spans two years.
INSTANTIATE_TEST_SUITE_P(CalendarYear, DateRanges,
                         ::testing::Values(RangeCase{1, "01", "20090101", "20091231", ""},
                                           RangeCase{1, "01", "20090315", "", ""},
                                           RangeCase{1, "01", "200901", "200912", ""},
                                           RangeCase{1, "01", "20090315", "20090315", ""},
                                           RangeCase{1, "01", "20091201", "20100131", kNotOneYear},
                                           RangeCase{1, "01", "20090401", "20090331",
                                                     kStartAfterEnd},
                                           RangeCase{1, "01", "2009", "", kBadDate},
                                           RangeCase{1, "01", "20090101", "20091331", kBadDate}));

// A company whose year starts in July: a range must start in July or later and end before the
// next July; a single date is never refused for its month (vouchers January to June).
INSTANTIATE_TEST_SUITE_P(
    YearStartingInJuly, DateRanges,
    ::testing::Values(RangeCase{2, "07", "20080701", "20090630", ""},
                      RangeCase{2, "07", "20081201", "20090630", ""},
                      RangeCase{2, "07", "20090101", "20090331", kNotOneYear},
                      RangeCase{2, "07", "20090315", "", ""},
                      RangeCase{2, "07", "20090901", "", ""},
                      RangeCase{2, "07", "200807", "200906", ""},
                      RangeCase{2, "07", "20090601", "20090731", kNotOneYear},
                      RangeCase{2, "07", "20080701", "20090701", kNotOneYear},
                      RangeCase{2, "07", "20080801", "20090815", kNotOneYear},
                      RangeCase{2, "07", "20090701", "20090630", kStartAfterEnd},
                      // Calendar periods with a July start keep the July-to-June year.
                      RangeCase{1, "07", "20080701", "20090630", ""},
                      RangeCase{1, "07", "20090101", "20090930", kNotOneYear}));

} // namespace
