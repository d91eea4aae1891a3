// Offset balances: open items with the later lines offsetting them, remainders as at a day,
// and totals equal to the account's balance.

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "books/offsetbalances.h"
#include "books/offsetbalanceslayout.h"
#include "db/database.h"
#include "tests/vouchers/voucherfixture.h"

namespace {

using namespace books;
using vouchers::VoucherKind;

class OffsetBalancesTest : public testing_support::VoucherFixture {
protected:
    void SetUp() override {
        VoucherFixture::SetUp();
        // Two sales on account, a receipt settling part of the first, a later one part of the
        // second; one link comes from a line of another account and must not count.
        sale1 = add(VoucherKind::Transfer, "20090305",
                    {"借|1141|000||甲|1000", "貸|4111|000||甲|1000"});
        sale2 =
            add(VoucherKind::Transfer, "20090310", {"借|1141|000||乙|400", "貸|4111|000||乙|400"});
        paid1 =
            add(VoucherKind::Transfer, "20090315", {"借|1111|000||收|600", "貸|1141|000||收|600"});
        paid2 =
            add(VoucherKind::Transfer, "20090320", {"借|1111|000||收|100", "貸|1141|000||收|100"});
        link(paid1, "1141", sale1, 600, "20090315");
        link(paid2, "1141", sale2, 100, "20090320");
        link(sale1, "4111", sale2, 50, "20090305"); // a 4111 line: not this account's
    }

    QString seqOf(const QString& noteno, const QString& account) {
        auto q = company().exec(
            QStringLiteral("SELECT noteseq FROM AcACC WHERE noteno = :n AND num_1 = :a"),
            {{"n", noteno}, {"a", account}});
        EXPECT_TRUE(q && q->next());
        return q ? q->value(0).toString() : QString();
    }
    void link(const QString& settler, const QString& settlerAccount, const QString& item,
              double amount, const QString& day) {
        insertRow(QStringLiteral("AcCounter"), {{"Notedef", "T"},
                                                {"Noteno", settler},
                                                {"Noteseq", seqOf(settler, settlerAccount)},
                                                {"Dnotedef", "T"},
                                                {"Dnoteno", item},
                                                {"Dnoteseq", seqOf(item, "1141")},
                                                {"Acmoney", amount},
                                                {"Notedate", day}});
    }
    // Σ debit − Σ credit of the account's month rows of 2009 up to March.
    double monthBalance() {
        auto q = company().exec(QStringLiteral("SELECT SUM(Dmoney) - SUM(Cmoney) FROM AcBLCE "
                                               "WHERE num_1 = '1141' AND Years = '2009' "
                                               "AND Months <= '03'"));
        EXPECT_TRUE(q && q->next());
        return q ? q->value(0).toDouble() : 0;
    }

    QString sale1, sale2, paid1, paid2;
};

TEST_F(OffsetBalancesTest, RemaindersAsAtADayAddUpToTheBalance) {
    struct Case {
        QString day;
        double first, second, balance;
    } cases[] = {
        {"20090331", 400, 300, 700}, // both receipts and both links
        {"20090318", 400, 400, 800}, // the second receipt and its link come later
        {"20090312", 1000, 400, 1400},
    };
    for (const Case& c : cases) {
        auto balances = readOffsetBalances(company(), {"1141", "", c.day, false});
        ASSERT_TRUE(balances) << balances.error().detail.toStdString();
        ASSERT_EQ(balances->items.size(), 2) << c.day.toStdString();
        EXPECT_EQ(balances->items[0].noteno, sale1);
        EXPECT_DOUBLE_EQ(balances->items[0].remainder.toStored(), c.first) << c.day.toStdString();
        EXPECT_DOUBLE_EQ(balances->items[1].remainder.toStored(), c.second) << c.day.toStdString();
        EXPECT_DOUBLE_EQ(balances->balance.toStored(), c.balance) << c.day.toStdString();
    }
    auto march = readOffsetBalances(company(), {"1141", "000", "20090331", false});
    ASSERT_TRUE(march);
    EXPECT_DOUBLE_EQ(march->balance.toStored(), monthBalance());
    ASSERT_EQ(march->items[0].offsets.size(), 1);
    EXPECT_EQ(march->items[0].offsets[0].noteno, paid1);
    EXPECT_DOUBLE_EQ(march->items[0].offsets[0].amount.toStored(), 600);

    // The printed rows: each item, the line offsetting it under it, and the two totals.
    const QList<QStringList> rows = offsetBalanceRows(*march, m_session);
    ASSERT_EQ(rows.size(), 1 + 2 + 2 + 2);
    EXPECT_EQ(rows[2].value(3), QStringLiteral("  沖銷"));
    EXPECT_EQ(rows[2].value(5), QStringLiteral("600"));
    EXPECT_EQ(rows[5], (QStringList{"", "", "", "合計", "", "", "700"}));
    EXPECT_EQ(rows[6], (QStringList{"", "", "", "科目餘額", "", "", "700"}));
}

TEST_F(OffsetBalancesTest, SettledItemsOnRequestAndAnUnknownAccount) {
    // A third receipt settles the rest of sale 2 and 50 more than there was: the surplus stays
    // open on the receipt.
    const QString paid3 =
        add(VoucherKind::Transfer, "20090325", {"借|1111|000||收|350", "貸|1141|000||收|350"});
    link(paid3, "1141", sale2, 300, "20090325");
    auto open = readOffsetBalances(company(), {"1141", "", "20090331", false});
    auto all = readOffsetBalances(company(), {"1141", "", "20090331", true});
    ASSERT_TRUE(open && all);
    ASSERT_EQ(open->items.size(), 2); // sale 1 (400) and the receipt's surplus (-50)
    EXPECT_EQ(open->items[1].noteno, paid3);
    EXPECT_DOUBLE_EQ(open->items[1].remainder.toStored(), -50);
    EXPECT_EQ(all->items.size(), 3); // sale 2, settled in full, as well
    EXPECT_DOUBLE_EQ(open->balance.toStored(), 350);
    EXPECT_DOUBLE_EQ(open->balance.toStored(), monthBalance());

    auto unknown = readOffsetBalances(company(), {"9999", "", "20090331", false});
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error().code, core::ErrorCode::NotFound);
    EXPECT_EQ(unknown.error().detail, QStringLiteral("會計科目不存在"));
}

} // namespace
