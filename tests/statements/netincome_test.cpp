// Net income of a year: the after-tax line of the actual statement, worked here by hand.

#include <gtest/gtest.h>

#include "statements/netincome.h"
#include "tests/statements/incomestatementfixture.h"

namespace {

using core::Money;

class NetIncomeTest : public testing_support::IncomeStatementFixture {};

TEST_F(NetIncomeTest, YearWorkedByHand) {
    group(QStringLiteral("7"), QStringLiteral("731"), QStringLiteral("其他"));
    account(QStringLiteral("731"), QStringLiteral("7311"), QStringLiteral("000"),
            QStringLiteral("其他項目"));
    balance("4111", "000", "200901", 0, 10000);
    balance("4111", "000", "200912", 0, 5000);
    balance("4171", "000", "200906", 800, 0);    // sales returns: revenue - 800
    balance("5111", "000", "200903", 6000, 500); // cost 5500
    balance("6211", "000", "200905", 2000, 0);   // expense 2000
    balance("7111", "000", "200907", 0, 300);    // non-operating income 300
    balance("7211", "000", "200908", 100, 0);    // non-operating expense 100
    balance("7311", "000", "200908", 9999, 0);   // "73": no value
    balance("8111", "000", "200912", 1000, 0);   // tax 1000
    balance("1111", "000", "200901", 10000, 0);  // balance-sheet rows are left out
    balance("4111", "000", "200812", 0, 77777);  // other years too
    balance("4111", "000", "201001", 0, 77777);
    balance("4111", "000", "200900", 0, 55555); // and the opening month

    // (10000 + 5000 - 800) - 5500 - 2000 - 100 + 300 - 1000
    auto net = statements::netIncomeOfYear(company(), QStringLiteral("2009"));
    ASSERT_TRUE(net) << net.error().detail.toStdString();
    EXPECT_EQ(*net, Money::fromWhole(5900));
}

TEST_F(NetIncomeTest, LossAndEmptyYear) {
    balance("6211", "000", "200904", 1234.5, 0);
    auto loss = statements::netIncomeOfYear(company(), QStringLiteral("2009"));
    ASSERT_TRUE(loss);
    EXPECT_EQ(*loss, -Money::fromUnits(12'345'000));
    auto none = statements::netIncomeOfYear(company(), QStringLiteral("2010"));
    ASSERT_TRUE(none);
    EXPECT_EQ(*none, Money());
}

} // namespace
