/*
 * Tests amount formatting with Money counted in ten-thousandths, as the cases show: 12'345'675'000
 * units print as 1,234,567.50. MakeAmountFormat keeps the first n + 5 characters of a six-decimal
 * format and stores the result in the session. So n = 3 gives "#,##0.00" with two decimals, n
 * above 7 stops at six decimals, and a negative n keeps "#,##0". FormatAmountDigits rounds half
 * away from zero, so −10'050 units (−1.005) give "-1.01", and a value that rounds to zero loses
 * its sign. FormatAmountAsHeld prints only the decimals the value holds.
 */
#include "shell/amountformats.h"

#include <gtest/gtest.h>

#include "shell/sessioncontext.h"

namespace {

TEST(MakeAmountFormat, TakesTheFirstNPlusFiveCharacters) {
    struct Case {
        int n;
        const char* format;
        int decimals;
    } cases[] = {{0, "#,##0", 0},        {3, "#,##0.00", 2},     {2, "#,##0.0", 1},
                 {7, "#,##0.000000", 6}, {9, "#,##0.000000", 6}, {-2, "#,##0", 0}};
    for (const Case& c : cases) {
        shell::SessionContext ctx;
        EXPECT_EQ(shell::MakeAmountFormat(c.n, ctx), QLatin1String(c.format)) << c.n;
        EXPECT_EQ(ctx.AmountFormat, QLatin1String(c.format));
        EXPECT_EQ(shell::AmountFormatDecimals(ctx.AmountFormat), c.decimals);
    }
}

TEST(FormatAmountDigits, GroupsThousandsAndRoundsHalfAwayFromZero) {
    struct Case {
        std::int64_t units;
        int decimals;
        const char* text;
    } cases[] = {{12'345'675'000, 2, "1,234,567.50"},
                 {12'345'675'000, 0, "1,234,568"},
                 {-12'345'675'000, 0, "-1,234,568"},
                 {0, 2, "0.00"},
                 {999'950, 1, "100.0"},
                 {-49, 2, "0.00"},
                 {1'234'567, 6, "123.456700"},
                 {10'000'000, 0, "1,000"},
                 {9'990'000, 0, "999"},
                 {-10'050, 2, "-1.01"}};
    for (const Case& c : cases)
        EXPECT_EQ(shell::FormatAmountDigits(core::Money::fromUnits(c.units), c.decimals),
                  QLatin1String(c.text))
            << c.units << " with " << c.decimals;
    // FormatAmount takes its decimal count from the format string, one decimal here.
    EXPECT_EQ(shell::FormatAmount(core::Money::fromWhole(1234), QStringLiteral("#,##0.0")),
              QStringLiteral("1,234.0"));
}

TEST(FormatAmountAsHeld, ShowsTheDecimalsTheAmountHolds) {
    struct Case {
        std::int64_t units;
        const char* text;
    } cases[] = {{999'900, "99.99"},
                 {1'000'000, "100"},
                 {12'345'000, "1,234.5"},
                 {1, "0.0001"},
                 {-12'345'678, "-1,234.5678"},
                 {0, "0"},
                 {1'234'567'890'120'000, "123,456,789,012"}};
    for (const Case& c : cases)
        EXPECT_EQ(shell::FormatAmountAsHeld(core::Money::fromUnits(c.units)), QLatin1String(c.text))
            << c.units;
}

} // namespace
