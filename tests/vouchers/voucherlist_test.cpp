// voucherlist_test.cpp: the voucher list: the default range and the filter tabs from `send`
// and `star`, and the list's order and the row of a voucher in it.

#include "tests/vouchers/voucherfixture.h"

#include <QSqlQuery>

#include "shell/companysettings.h"
#include "tests/support/printing.h"
#include "vouchers/voucherlistfilter.h"
#include "vouchers/voucherliststore.h"

using namespace vouchers;
using testing_support::VoucherFixture;

namespace {

struct FilterCase {
    const char* send;
    std::optional<VoucherKind> tab;
    const char* from;
};
void PrintTo(const FilterCase& c, std::ostream* os) {
    testing_support::printFields(os, c.send, c.tab ? int(*c.tab) : -1);
}

class ListFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ListFilter, FollowsSendStarAndTheTab) {
    shell::CompanySettings s;
    s.send = QString::fromLatin1(GetParam().send);
    s.star = QStringLiteral("20090201");
    const VoucherListFilter previous{QStringLiteral("20080101"), std::nullopt};
    const auto f = voucherListFilter(s, QStringLiteral("20090320"), GetParam().tab, previous);
    EXPECT_EQ(f.from, QString::fromLatin1(GetParam().from));
    EXPECT_EQ(f.kind, GetParam().tab);
}

INSTANTIATE_TEST_SUITE_P(Vouchers, ListFilter,
                         ::testing::Values(FilterCase{"1", std::nullopt, "20090201"},
                                           FilterCase{"1", VoucherKind::Receipt, "20090201"},
                                           FilterCase{"0", std::nullopt, "20090301"},
                                           FilterCase{"0", VoucherKind::Transfer, "20090301"},
                                           FilterCase{"", std::nullopt, "19900101"},
                                           FilterCase{"", VoucherKind::Payment, ""},
                                           FilterCase{"9", std::nullopt,
                                                      "20080101"}, // the previous filter stays
                                           FilterCase{"9", VoucherKind::Payment, ""}));

class VoucherListStoreTest : public VoucherFixture {};

TEST_F(VoucherListStoreTest, ListsTheRangeInNumberOrderAndFindsTheRowOfAVoucher) {
    const QString feb =
        add(VoucherKind::Transfer, "20090210", {"借|1112|000||x|1", "貸|1111|000||y|1"});
    const QString t1 =
        add(VoucherKind::Transfer, "20090315", {"借|1112|000||x|1", "貸|1111|000||y|1"});
    const QString d1 = add(VoucherKind::Receipt, "20090316", {"|4111|000||a|5"});
    const QString t2 =
        add(VoucherKind::Transfer, "20090316", {"借|1112|000||x|1", "貸|1111|000||y|1"});
    VoucherListStore store(company());
    auto numbers = [&](const VoucherListFilter& f) {
        QStringList out;
        auto q = store.headersQuery(f);
        EXPECT_TRUE(q);
        while (q && q->next())
            out << q->value(VoucherListStore::Noteno).toString();
        return out;
    };
    const VoucherListFilter march{QStringLiteral("20090301"), std::nullopt};
    EXPECT_EQ(numbers(march), (QStringList{t1, d1, t2}));
    EXPECT_EQ(numbers({QStringLiteral("19900101"), std::nullopt}), (QStringList{feb, t1, d1, t2}));
    const VoucherListFilter marchTransfers{QStringLiteral("20090301"), VoucherKind::Transfer};
    EXPECT_EQ(numbers(marchTransfers), (QStringList{t1, t2}));

    auto row = store.rowOf(march, {}, QStringLiteral("T"), t2);
    ASSERT_TRUE(row && *row);
    EXPECT_EQ(**row, 2);
    row = store.rowOf(march, {}, QStringLiteral("T"), feb); // outside the range
    ASSERT_TRUE(row);
    EXPECT_FALSE(*row);
}

} // namespace
