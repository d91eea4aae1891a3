/*
 * Checks AccountRange::contains on pairs of general and detail account numbers. Each case holds a
 * range, an account and whether the account must be inside. An empty bound leaves that end open,
 * and a detail bound narrows only the general account it belongs to.
 */
#include "core/accountrange.h"

#include <gtest/gtest.h>

#include "tests/support/printing.h"

using core::AccountRange;

struct RangeCase {
    AccountRange range;
    const char* num_1;
    const char* num_2;
    bool inside;
};
// Lets gtest print a failing case by its four bounds and its account, instead of as raw bytes.
void PrintTo(const RangeCase& c, std::ostream* os) {
    testing_support::printFields(os, c.range.a1, c.range.a2, c.range.b1, c.range.b2, c.num_1,
                                 c.num_2);
}
class AccountRangeContains : public ::testing::TestWithParam<RangeCase> {};
TEST_P(AccountRangeContains, ByTheTypedBounds) {
    const RangeCase& c = GetParam();
    EXPECT_EQ(c.range.contains(QString::fromUtf8(c.num_1), QString::fromUtf8(c.num_2)), c.inside);
}
const QString k1111 = QStringLiteral("1111"), k2111 = QStringLiteral("2111");
INSTANTIATE_TEST_SUITE_P(
    AccountRange, AccountRangeContains,
    ::testing::Values(
        RangeCase{{}, "9999", "000", true}, // empty: every account
        // general bounds; either end open
        RangeCase{{k1111, {}, k2111, {}}, "2111", "999", true},
        RangeCase{{k1111, {}, k2111, {}}, "2112", "000", false},
        RangeCase{{k1111, {}, {}, {}}, "9999", "000", true},
        RangeCase{{k1111, {}, {}, {}}, "1110", "999", false},
        RangeCase{{{}, {}, k2111, {}}, "0001", "000", true},
        // detail bounds cut inside their general account only
        RangeCase{
            {k1111, QStringLiteral("002"), k2111, QStringLiteral("001")}, "1111", "001", false},
        RangeCase{
            {k1111, QStringLiteral("002"), k2111, QStringLiteral("001")}, "1111", "002", true},
        RangeCase{
            {k1111, QStringLiteral("002"), k2111, QStringLiteral("001")}, "1500", "000", true},
        RangeCase{
            {k1111, QStringLiteral("002"), k2111, QStringLiteral("001")}, "2111", "002", false},
        RangeCase{{k1111, {}, k2111, QStringLiteral("001")}, "1111", "000", true},
        // a detail bound without its general account is no bound
        RangeCase{{{}, QStringLiteral("005"), {}, {}}, "1111", "001", true}));
