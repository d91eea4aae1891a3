// voucherlistmodel_test.cpp: a read that fails while the voucher list pages reaches the user
// once, after the view's call, and the list stops growing until it is opened again.

#include "vouchers/ui/voucherlistmodel.h"

#include <QCoreApplication>

#include "db/transaction.h"
#include "tests/vouchers/voucherfixture.h"
#include "vouchers/voucherliststore.h"

namespace {

using testing_support::VoucherFixture;
using vouchers::VoucherListModel;

// Fills `AcNOTH` with two pages of vouchers in one transaction. After `open` one page is loaded
// and a second is left to fetch.
class VoucherListModelTest : public VoucherFixture {
protected:
    void SetUp() override {
        VoucherFixture::SetUp();
        db::Transaction tx(company());
        ASSERT_TRUE(tx.begin());
        for (int i = 0; i < 2 * vouchers::VoucherListPager::kPage; ++i)
            ASSERT_TRUE(company().insert(
                QStringLiteral("AcNOTH"),
                {{QStringLiteral("notedef"), QStringLiteral("T")},
                 {QStringLiteral("noteno"), QStringLiteral("N%1").arg(i, 6, 10, QLatin1Char('0'))},
                 {QStringLiteral("notedate"), QStringLiteral("20090315")},
                 {QStringLiteral("outcode"), 0}}));
        ASSERT_TRUE(tx.commit());
    }
    // Runs posted events first, since the error is only delivered later, then counts the error
    // messages the prompter holds.
    int errorsShown() {
        QCoreApplication::processEvents();
        int n = 0;
        for (const auto& m : m_prompter.messages())
            n += m.kind == shell::MessageKind::Error ? 1 : 0;
        return n;
    }
};

TEST_F(VoucherListModelTest, APagingFailureIsShownOnceAndStopsTheList) {
    vouchers::VoucherListStore store(company());
    VoucherListModel model(m_session, m_prompter);
    ASSERT_TRUE(model.open(store, {}, {}));
    ASSERT_EQ(model.rowCount(), vouchers::VoucherListPager::kPage);
    ASSERT_TRUE(model.canFetchMore({}));

    // With the table gone, the next page read has to fail.
    ASSERT_TRUE(company().exec(QStringLiteral("DROP TABLE AcNOTH")));
    m_prompter.allowAnyMessages();
    model.fetchMore({});
    // `fetchMore` returns without showing anything itself.
    EXPECT_EQ(m_prompter.messages().size(), 0u); // not from inside the view's call
    EXPECT_EQ(errorsShown(), 1);
    EXPECT_FALSE(model.canFetchMore({}));
    // Asking for many more pages shows no second error and adds no rows.
    model.fetchUpTo(10 * vouchers::VoucherListPager::kPage);
    EXPECT_EQ(errorsShown(), 1);
    EXPECT_EQ(model.rowCount(), vouchers::VoucherListPager::kPage);
}

} // namespace
