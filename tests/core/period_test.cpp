#include "core/period.h"

#include <gtest/gtest.h>

#include "tests/support/printing.h"

using core::FiscalCalendar;
using core::Period;

struct MonthCase {
    int yearKind;
    const char* startM;
    int year, month;
    const char* key; // "" when there is no period
};
void PrintTo(const MonthCase& c, std::ostream* os) {
    testing_support::printFields(os, c.yearKind, c.startM, c.year, c.month);
}
class PeriodOfMonth : public ::testing::TestWithParam<MonthCase> {};
TEST_P(PeriodOfMonth, KeysTheMonthAndComesBackToIt) {
    const MonthCase& c = GetParam();
    const FiscalCalendar calendar = FiscalCalendar::of(c.yearKind, QString::fromUtf8(c.startM));
    const auto p = Period::ofMonth(c.year, c.month, calendar);
    const QString key = QString::fromUtf8(c.key);
    ASSERT_EQ(p.has_value(), !key.isEmpty());
    if (!p)
        return;
    EXPECT_EQ(p->key(), key);
    EXPECT_EQ(p->firstDay(calendar).qdate(), QDate(c.year, c.month, 1)); // the inverse
}
INSTANTIATE_TEST_SUITE_P(
    Period, PeriodOfMonth,
    ::testing::Values(
        // July accounting years, periods counted from StartM
        MonthCase{2, "07", 2009, 3, "200809"}, MonthCase{2, "07", 2009, 6, "200812"},
        MonthCase{2, "07", 2009, 7, "200901"}, MonthCase{2, "7", 2009, 12, "200906"},
        MonthCase{2, "01", 2009, 6, "200906"}, MonthCase{2, "12", 2009, 11, "200812"},
        // calendar periods whatever StartM says
        MonthCase{1, "07", 2009, 3, "200903"}, MonthCase{0, "xx", 2009, 12, "200912"},
        // no period: a month outside 1..12, or periods from a StartM that is none
        MonthCase{2, "07", 2009, 13, ""}, MonthCase{1, "01", 2009, 0, ""},
        MonthCase{2, "13", 2009, 3, ""}, MonthCase{2, "", 2009, 3, ""}));

TEST(Period, OpeningAndKeysBoundTheNumbers) {
    const Period opening = Period::opening(2009);
    EXPECT_EQ(opening.key(), QStringLiteral("200900"));
    EXPECT_TRUE(opening.isOpening());
    EXPECT_TRUE(opening.firstDay(FiscalCalendar::of(2, u"07")).isNull());
    // The opening sorts before the year's first period and after the previous year's last.
    EXPECT_LT(opening, *Period::make(2009, 1));
    EXPECT_LT(*Period::make(2008, 12), opening);
    EXPECT_FALSE(Period::make(2009, 13)); // posting never makes a period 13
    EXPECT_FALSE(Period::make(2009, -1));
    EXPECT_FALSE(Period::fromKey(u"2009", u"13"));
    EXPECT_FALSE(Period::fromKey(u"209", u"01"));
    EXPECT_EQ(Period::fromKey(u"2009", u"00")->key(), QStringLiteral("200900"));
}

TEST(Period, AccountingYearFollowsStartMonth) {
    EXPECT_EQ(FiscalCalendar::of(2, u"07").accountingYearOf(2009, 6), 2008);
    EXPECT_EQ(FiscalCalendar::of(1, u"07").accountingYearOf(2009, 7), 2009);
    EXPECT_EQ(FiscalCalendar::of(2, u"bad").accountingYearOf(2009, 1), 2009); // as January
}
