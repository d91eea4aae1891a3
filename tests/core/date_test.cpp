/*
 * Checks core::Date against a table of stored texts and a few plain tests. Each table row goes
 * through Date::fromStored; only a real calendar date in exactly eight digits must parse, write
 * back the same text and give the expected era text. The plain tests cover the null date, its
 * ordering, and the month start, month end and six-character stored-month helpers.
 */
#include "core/date.h"

#include <gtest/gtest.h>

#include "tests/support/printing.h"

using core::Date;

struct StoredCase {
    const char* text;
    // An empty expected text means fromStored must return no value; the test reads that from
    // expected.isEmpty(), so era is also "" in those rows.
    const char* stored; // "" when the text is no date
    const char* era;
};
// A failing case is named by its input text alone, which is enough to tell the rows apart.
void PrintTo(const StoredCase& c, std::ostream* os) {
    testing_support::printFields(os, c.text);
}
class DateStored : public ::testing::TestWithParam<StoredCase> {};
TEST_P(DateStored, ReadsOnlyCalendarDatesAndWritesThemBack) {
    const auto d = Date::fromStored(QString::fromUtf8(GetParam().text));
    const QString expected = QString::fromUtf8(GetParam().stored);
    // ASSERT rather than EXPECT, so a parse mismatch stops the case before d is dereferenced.
    ASSERT_EQ(d.has_value(), !expected.isEmpty());
    if (d) {
        EXPECT_EQ(d->stored(), expected);
        EXPECT_EQ(d->eraText(), QString::fromUtf8(GetParam().era));
    }
}
// In every listed row the era year is the year minus 1911, unpadded, with two-digit month and day:
// 2011 gives "100/01/01" and 1912 gives "1/01/01". 20080229 parses but 20090229 does not, since
// 2009 is no leap year. Seven or nine digits, a dash, an empty text or a leading blank all give no
// value.
INSTANTIATE_TEST_SUITE_P(
    Date, DateStored,
    ::testing::Values(StoredCase{"20090315", "20090315", "98/03/15"},
                      StoredCase{"20110101", "20110101", "100/01/01"}, // three-digit era year
                      StoredCase{"19120101", "19120101", "1/01/01"},   // the era's first year
                      StoredCase{"20080229", "20080229", "97/02/29"},  // leap day
                      StoredCase{"20090229", "", ""}, StoredCase{"20091301", "", ""},
                      StoredCase{"2009031", "", ""}, StoredCase{"2009-315", "", ""},
                      StoredCase{"200903151", "", ""}, StoredCase{"", "", ""},
                      StoredCase{" 2009031", "", ""}));

TEST(Date, NullIsEmptyTextAndSortsFirst) {
    const Date none;
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(none.stored(), QString());
    EXPECT_EQ(none.eraText(), QString());
    // An invalid QDate such as 30 February yields a null Date, the same as a default-constructed
    // one.
    EXPECT_TRUE(Date(QDate(2009, 2, 30)).isNull());
    // The null date sorts before even the earliest stored date, 1 January of year 1.
    EXPECT_LT(none, *Date::fromStored(u"00010101"));
    EXPECT_LT(*Date::fromStored(u"20091231"), *Date::fromStored(u"20100101"));
}

TEST(Date, MonthEndsAndStoredMonths) {
    // 2008 is a leap year, so the February month end is the 29th; the 2009 February below ends on
    // the 28th.
    EXPECT_EQ(Date::fromStored(u"20080215")->monthEnd().stored(), QStringLiteral("20080229"));
    EXPECT_EQ(Date::fromStored(u"20091231")->monthStart().stored(), QStringLiteral("20091201"));
    EXPECT_EQ(Date::fromStoredMonth(u"200902")->monthEnd().stored(), QStringLiteral("20090228"));
    EXPECT_EQ(Date::fromStoredMonth(u"200902")->storedMonth(), QStringLiteral("200902"));
    // Month 00 and a five-character text both fail to give a month.
    EXPECT_FALSE(Date::fromStoredMonth(u"200900"));
    EXPECT_FALSE(Date::fromStoredMonth(u"20090"));
}
