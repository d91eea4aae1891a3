/*
 * Tests that VoucherPrefixFor builds a voucher-number prefix and first serial from a scheme
 * number, a code and a date. It also tests that ComputeVoucherPrefixes and RefreshDerivedSettings
 * fill a SessionContext's per-kind prefixes from its settings. The table cases join prefix and
 * serial into the first voucher number.
 */
#include "shell/voucherprefixes.h"

#include <gtest/gtest.h>

#include "shell/commonroutines.h"
#include "tests/support/printing.h"

namespace {

struct SchemeCase {
    // Scheme number passed straight to VoucherPrefixFor.
    int scheme;
    QDate day;
    const char* prefix;
    // Expected prefix followed by the first serial.
    const char* firstNumber;
};
void PrintTo(const SchemeCase& c, std::ostream* os) {
    // Only the scheme and the day are printed to name a failing case.
    testing_support::printFields(os, c.scheme, c.day);
}

class VoucherSchemes : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(VoucherSchemes, GiveThePrefixAndFirstNumber) {
    const SchemeCase& c = GetParam();
    const auto prefix = shell::VoucherPrefixFor(c.scheme, QStringLiteral("ABC"), c.day);
    ASSERT_TRUE(prefix);
    EXPECT_EQ(prefix->prefix, QLatin1String(c.prefix));
    // For scheme 1 on 2009-03-15 this is "90315"+"0001"="903150001". In every non-empty case the
    // whole number has nine characters, and the serial fills what the prefix leaves.
    EXPECT_EQ(prefix->prefix + prefix->firstSerial, QLatin1String(c.firstNumber));
}

// Scheme 5 ignores the invalid date and uses the code "ABC". Scheme 6 still returns a value, but
// with an empty prefix and serial.
INSTANTIATE_TEST_SUITE_P(EveryScheme, VoucherSchemes,
                         ::testing::Values(SchemeCase{1, QDate(2009, 3, 15), "90315", "903150001"},
                                           SchemeCase{2, QDate(2009, 3, 15), "090315", "090315001"},
                                           SchemeCase{3, QDate(2009, 3, 15), "80315", "803150001"},
                                           SchemeCase{4, QDate(2009, 3, 15), "980315", "980315001"},
                                           SchemeCase{4, QDate(2011, 12, 1), "001201", "001201001"},
                                           SchemeCase{3, QDate(2024, 1, 9), "30109", "301090001"},
                                           SchemeCase{5, QDate(), "ABC", "ABC000001"},
                                           SchemeCase{6, QDate(2009, 3, 15), "", ""}));

TEST(VoucherPrefixes, EachKindFollowsItsSchemeAndUnknownSchemesKeepTheirPrefix) {
    shell::SessionContext ctx;
    // Dcode 1 gives receipts scheme 1, so they get the same "90315" as the table row for scheme 1.
    ctx.settings.Dcode = 1;
    ctx.settings.Ccode = 5;
    ctx.settings.Ctype = QStringLiteral("PAY");
    // Tcode 9 matches no scheme, so TransferPrefix keeps the "old" value set below.
    ctx.settings.Tcode = 9;
    ctx.TransferPrefix = {QStringLiteral("old"), QStringLiteral("01")};
    ctx.clock.fix(QDate(2009, 3, 15));
    // The work date is taken from the fixed clock, so every prefix is computed for 2009-03-15.
    ctx.resetWorkDate();

    shell::ComputeVoucherPrefixes(ctx);
    EXPECT_EQ(ctx.ReceiptPrefix.prefix, QStringLiteral("90315"));
    EXPECT_EQ(ctx.PaymentPrefix.prefix, QStringLiteral("PAY"));
    EXPECT_EQ(ctx.PaymentPrefix.firstSerial, QStringLiteral("000001"));
    EXPECT_EQ(ctx.TransferPrefix.prefix, QStringLiteral("old"));
    // Scheme 0 gives no prefix, and scheme 1 with an invalid date gives none either.
    EXPECT_FALSE(shell::VoucherPrefixFor(0, {}, QDate(2009, 3, 15)));
    EXPECT_FALSE(shell::VoucherPrefixFor(1, {}, QDate()));
}

TEST(RefreshDerivedSettings, FollowsTheWorkDateAndTheForm) {
    shell::SessionContext ctx;
    ctx.settings.Fdate = 4;
    ctx.settings.Tcode = 4;
    ctx.WorkDate = QDate(2009, 3, 15); // voucher entry sets the voucher's date first
    // Tcode 4 applied to the work date gives "980315", the same as the table row for scheme 4.
    shell::RefreshDerivedSettings(ctx);
    EXPECT_EQ(ctx.WorkDateText, QStringLiteral("20090315"));
    EXPECT_EQ(ctx.DateEditMask, QStringLiteral("0000/00/00;_"));
    EXPECT_EQ(ctx.TransferPrefix.prefix, QStringLiteral("980315"));
}

} // namespace
