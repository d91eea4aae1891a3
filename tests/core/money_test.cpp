/*
 * Checks core::Money, which the expectations show holds a signed 64-bit count of ten-thousandths,
 * so 12.34 is 123400 units. A parameter table covers text parsing. Plain tests cover conversion to
 * and from stored doubles, rounding to a number of decimals, digit counts, plain text output, and
 * an addition that reports overflow as an empty result instead of wrapping.
 */
#include "core/money.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/printing.h"

using core::Money;
using core::Rounding;

struct ParseCase {
    const char* text;
    bool ok;
    // Only checked when ok is true; failing rows carry 0 here.
    std::int64_t units;
};
void PrintTo(const ParseCase& c, std::ostream* os) {
    testing_support::printFields(os, c.text);
}
class MoneyParse : public ::testing::TestWithParam<ParseCase> {};
TEST_P(MoneyParse, ReadsText) {
    const auto m = Money::fromText(QString::fromUtf8(GetParam().text));
    ASSERT_EQ(m.has_value(), GetParam().ok) << GetParam().text;
    if (m) {
        EXPECT_EQ(m->units(), GetParam().units);
    }
}
// "1,234.5" shows that thousands separators are accepted. "-0.0001" is the smallest step, -1 unit.
// "1.00001" fails because five decimals are finer than a unit can hold. An empty text, letters, a
// lone minus sign or two decimal points all fail.
INSTANTIATE_TEST_SUITE_P(
    Money, MoneyParse,
    ::testing::Values(ParseCase{"0", true, 0}, ParseCase{"12.34", true, 123'400},
                      ParseCase{"-0.0001", true, -1}, ParseCase{"1,234.5", true, 12'345'000},
                      ParseCase{"100.005", true, 1'000'050}, ParseCase{"1.00001", false, 0},
                      ParseCase{"", false, 0}, ParseCase{"abc", false, 0}, ParseCase{"-", false, 0},
                      ParseCase{"1.2.3", false, 0}));

TEST(Money, StoredRoundTripAndRounding) {
    EXPECT_EQ(Money::fromStored(100.005).units(), 1'000'050);
    // -0.00005 is exactly half a unit and rounds away from zero to -1, not to 0.
    EXPECT_EQ(Money::fromStored(-0.00005).units(), -1); // half away from zero
    EXPECT_DOUBLE_EQ(Money::fromUnits(1'000'050).toStored(), 100.005);
    // Rounding to 0 decimals keeps whole multiples of 10000 units: 12345 (1.2345) becomes 10000,
    // 15000 (1.5) rounds half away from zero to 20000, and -15000 toward zero becomes -10000.
    EXPECT_EQ(Money::fromUnits(12'345).rounded(0, Rounding::HalfAwayFromZero).units(), 10'000);
    EXPECT_EQ(Money::fromUnits(15'000).rounded(0, Rounding::HalfAwayFromZero).units(), 20'000);
    EXPECT_EQ(Money::fromUnits(-15'000).rounded(0, Rounding::TowardZero).units(), -10'000);
    // integerDigits counts the digits of the whole part, and 0.5 still counts as one digit.
    EXPECT_EQ(Money::fromWhole(123456789012).integerDigits(), 12);
    EXPECT_EQ(Money::fromUnits(5'000).integerDigits(), 1);
    EXPECT_EQ(Money::fromUnits(-1'000'050).toPlainText(), QStringLiteral("-100.005"));
}

TEST(Money, CheckedSumReportsOverflowInsteadOfWrapping) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    // kMax - 1 plus 1 lands exactly on the maximum; kMin plus kMax is -1 because the minimum's
    // magnitude is one larger than the maximum.
    EXPECT_EQ(Money::fromUnits(kMax - 1).plus(Money::fromUnits(1))->units(), kMax);
    EXPECT_FALSE(Money::fromUnits(kMax).plus(Money::fromUnits(1)));
    EXPECT_FALSE(Money::fromUnits(kMin).plus(Money::fromUnits(-1)));
    EXPECT_EQ(Money::fromUnits(kMin).plus(Money::fromUnits(kMax))->units(), -1);
}
