/*
 * Checks the shell's date conversions between stored yyyyMMdd text, the digits shown or typed for
 * each date form picked by the Fdate setting, and the printed form with slashes. Each
 * parameterised form case is written out three ways and then read back, so a mismatch in either
 * direction fails. Typed text may carry leading zeros, mask separators or blanks and still reach
 * the same stored date. Refused input must show the expected prompter message and give a Refused
 * error. Separate tests cover empty or broken stored text, the last-day-of-month display and
 * two-digit years in ParseDisplayDate.
 */
#include "shell/displaydates.h"

#include <gtest/gtest.h>

#include "shell/sessioncontext.h"
#include "tests/support/printing.h"
#include "tests/support/scriptedprompter.h"

using shell::SessionContext;
using testing_support::ScriptedPrompter;

namespace {

// Builds a session for one date form with the clock pinned to 2024-05-20, then resets the working
// date from that clock. Every case therefore starts from the same working date, whatever the real
// day is.
SessionContext contextWithForm(int fdate) {
    SessionContext ctx;
    ctx.settings.Fdate = fdate;
    ctx.clock.fix(QDate(2024, 5, 20));
    ctx.resetWorkDate();
    return ctx;
}

// One stored date in every form: display digits, the printed text, and the year-month digits.
struct FormCase {
    int fdate;
    const char* stored;
    const char* display;
    const char* printed;
    const char* month;
};
// gtest calls this to name a failing parameter. Only the form and the stored text are printed,
// which is enough to find the row.
void PrintTo(const FormCase& c, std::ostream* os) {
    testing_support::printFields(os, c.fdate, c.stored);
}

class DisplayForms : public ::testing::TestWithParam<FormCase> {};

// Round trip: stored to display, printed and year-month, then display and year-month back to
// stored. The year-month uses the first six stored digits (yyyyMM), so "9803" must come back as
// "200903".
TEST_P(DisplayForms, WriteAndReadBackTheSameDate) {
    const FormCase& c = GetParam();
    const SessionContext ctx = contextWithForm(c.fdate);
    const QString stored = QString::fromLatin1(c.stored);
    EXPECT_EQ(shell::StoredToDisplayDate(stored, ctx), QLatin1String(c.display));
    EXPECT_EQ(shell::FormatStoredDate(stored, ctx), QLatin1String(c.printed));
    EXPECT_EQ(shell::StoredToDisplayMonth(stored.left(6), ctx), QLatin1String(c.month));

    ScriptedPrompter prompter;
    const auto back = shell::DisplayToStoredDate(QLatin1String(c.display), ctx, prompter);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, stored);
    const auto month = shell::DisplayToStoredDate(QLatin1String(c.month), ctx, prompter);
    ASSERT_TRUE(month.ok());
    EXPECT_EQ(*month, stored.left(6));
    // ParseDisplayDate takes the form number directly instead of a context, so it is checked
    // against the same display text.
    EXPECT_EQ(shell::ParseDisplayDate(QLatin1String(c.display), c.fdate),
              QDate::fromString(stored, QStringLiteral("yyyyMMdd")));
}

// The era year is the calendar year minus 1911, so 2009 gives 98. Form 1 shows era year, month and
// day, form 2 month-day-era year, and form 3 day-month-era year. Forms 4 to 6 use the same three
// orders with the four-digit calendar year. For 2011 the era year is 100, so "1000101" has seven
// digits.
INSTANTIATE_TEST_SUITE_P(
    EveryForm, DisplayForms,
    ::testing::Values(FormCase{1, "20090315", "980315", "98/03/15", "9803"},
                      FormCase{2, "20090315", "031598", "03/15/98", "0398"},
                      FormCase{3, "20090315", "150398", "15/03/98", "0398"},
                      FormCase{4, "20090315", "20090315", "2009/03/15", "200903"},
                      FormCase{5, "20090315", "03152009", "03/15/2009", "032009"},
                      FormCase{6, "20090315", "15032009", "15/03/2009", "032009"},
                      // Three-digit era years from 2011 on.
                      FormCase{1, "20110101", "1000101", "100/01/01", "10001"},
                      FormCase{3, "20241231", "3112113", "31/12/113", "12113"},
                      // Form 0 and unknown forms read and write form 1.
                      FormCase{0, "20090315", "980315", "98/03/15", "9803"},
                      FormCase{9, "20090315", "980315", "98/03/15", "9803"}));

struct TypedCase {
    int fdate;
    const char* typed;
    const char* stored;
};
void PrintTo(const TypedCase& c, std::ostream* os) {
    testing_support::printFields(os, c.fdate, c.typed);
}

class TypedDates : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedDates, BecomeStoredDates) {
    const TypedCase& c = GetParam();
    ScriptedPrompter prompter;
    const auto stored =
        shell::DisplayToStoredDate(QLatin1String(c.typed), contextWithForm(c.fdate), prompter);
    ASSERT_TRUE(stored.ok()) << c.typed;
    EXPECT_EQ(*stored, QLatin1String(c.stored));
}

// A five-digit year-month is a three-digit era year followed by the month. "09803" is era year
// 098, 98 + 1911 = 2009, month 03, giving "200903". Form 3 puts the month first, so "03098" gives
// the same result.
INSTANTIATE_TEST_SUITE_P(
    LeadingZerosAndMaskedText, TypedDates,
    ::testing::Values(TypedCase{1, "0980315", "20090315"}, TypedCase{1, "980315", "20090315"},
                      TypedCase{1, "1000101", "20110101"}, TypedCase{1, "09803", "200903"},
                      // What a masked box's text() holds: separators, blanks skipped.
                      TypedCase{1, "98/03/15", "20090315"}, TypedCase{1, "_98/03/15", "20090315"},
                      TypedCase{2, "03/15/98", "20090315"}, TypedCase{3, "15/03/ 98", "20090315"},
                      TypedCase{3, "03098", "200903"}, TypedCase{6, "15/03/2009", "20090315"}));

struct BadCase {
    int fdate;
    const char* typed;
    const char* message;
};
void PrintTo(const BadCase& c, std::ostream* os) {
    testing_support::printFields(os, c.fdate, c.typed);
}

class BadTypedDates : public ::testing::TestWithParam<BadCase> {};

// The scripted prompter is told the exact message to expect and fails the test if a different one
// appears. Refusal is reported as ErrorCode::Refused, not as a parse error.
TEST_P(BadTypedDates, AreRefusedWithTheSystemMessage) {
    const BadCase& c = GetParam();
    ScriptedPrompter prompter;
    prompter.expectMessage(QString::fromUtf8(c.message));
    const auto stored =
        shell::DisplayToStoredDate(QString::fromUtf8(c.typed), contextWithForm(c.fdate), prompter);
    ASSERT_FALSE(stored.ok());
    EXPECT_EQ(stored.error().code, core::ErrorCode::Refused);
}

// Form 1 rows expect the typed text in brackets after the message, while the rows for forms 4 to 6
// expect the message alone. A too-short length, a letter or empty input is refused before any
// calendar check.
INSTANTIATE_TEST_SUITE_P(
    WrongLengthLettersAndNoDate, BadTypedDates,
    ::testing::Values(BadCase{1, "123", "日期輸入錯誤: [123]"}, BadCase{1, "", "日期輸入錯誤: []"},
                      BadCase{1, "98a315", "日期輸入錯誤: [98a315]"},
                      BadCase{4, "2009031", "日期輸入錯誤"}, BadCase{5, "0315200", "日期輸入錯誤"},
                      // Calendar checks: month 13, 30 February, month 00 of a year-month,
                      // five era digits read as year 980 and month 31.
                      BadCase{1, "981315", "日期輸入錯誤: [981315]"},
                      BadCase{1, "98031", "日期輸入錯誤: [98031]"},
                      BadCase{6, "30022009", "日期輸入錯誤"},
                      BadCase{4, "200900", "日期輸入錯誤"}));

// Stored text that is empty, holds non-digits, names a day that does not exist (30 February) or is
// too short gives an empty string instead of an error.
TEST(StoredDates, EmptyOrBrokenTextGivesNothing) {
    const SessionContext ctx = contextWithForm(1);
    EXPECT_EQ(shell::StoredToDisplayDate(QString(), ctx), QString());
    EXPECT_EQ(shell::StoredToDisplayDate(QStringLiteral("2009xx15"), ctx), QString());
    EXPECT_EQ(shell::StoredToDisplayMonth(QString(), ctx), QString());
    EXPECT_EQ(shell::FormatStoredDate(QStringLiteral("20090230"), ctx), QString());
    EXPECT_EQ(shell::FormatStoredDate(QStringLiteral("abc"), ctx), QString());
}

// 2008 is a leap year, so February ends on the 29th and era year 2008 - 1911 = 97 gives "970229".
// Month 13 and a non-numeric year give an empty string.
TEST(LastDayOfMonthDisplay, GivesTheLastDayAndLeavesWorkDateAlone) {
    struct Case {
        const char* year;
        const char* month;
        const char* display;
    } cases[] = {{"2009", "02", "980228"}, {"2008", "02", "970229"}, {"2009", "12", "981231"},
                 {"2009", "04", "980430"}, {"2009", "13", ""},       {"x", "01", ""}};
    for (const Case& c : cases) {
        SessionContext ctx = contextWithForm(1);
        // A date that no case produces is planted in WorkDate, so any use of the working date as a
        // scratch value would show up as a change.
        ctx.WorkDate = QDate(2001, 1, 1);
        EXPECT_EQ(shell::LastDayOfMonthDisplay(QLatin1String(c.year), QLatin1String(c.month), ctx),
                  QLatin1String(c.display))
            << c.year << c.month;
        EXPECT_EQ(ctx.WorkDate, QDate(2001, 1, 1)); // no scratch use of the working date
    }
}

// With six digits, forms 4 to 6 read a two-digit year. 00 to 50 map into the 2000s and 51 to 99
// into the 1900s, so "50" gives 2050 and "51" gives 1951. A failed parse yields a null QDate.
TEST(ParseDisplayDate, TwoDigitYearsAndRefusals) {
    struct Case {
        const char* text;
        int fdate;
        QDate date;
    } cases[] = {{"090315", 4, QDate(2009, 3, 15)},
                 {"510315", 4, QDate(1951, 3, 15)},
                 {"501231", 4, QDate(2050, 12, 31)},
                 {"031599", 5, QDate(1999, 3, 15)},
                 {"150309", 6, QDate(2009, 3, 15)},
                 {"0980315", 1, QDate(2009, 3, 15)},
                 {"98031", 1, QDate()},
                 {"9803a5", 1, QDate()},
                 {"2009031", 4, QDate()},
                 {"981315", 1, QDate()}};
    for (const Case& c : cases)
        EXPECT_EQ(shell::ParseDisplayDate(QLatin1String(c.text), c.fdate), c.date) << c.text;
}

} // namespace
