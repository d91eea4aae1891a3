// voucherlist_test.cpp: the voucher list: the default range and the filter tabs from `send`
// and `star`, and the list's order and the row of a voucher in it.

#include "tests/vouchers/voucherfixture.h"

#include <QSqlQuery>

#include "shell/companysettings.h"
#include "db/database.h"
#include "db/transaction.h"
#include "tests/support/printing.h"
#include "vouchers/voucherlistfilter.h"
#include "vouchers/voucherlistpager.h"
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

// Every case runs with star at 20090201, the date 20090320 and a previous filter from 20080101
// with no kind, so the expected start date shows which of these the filter took: star for send
// "1", the first of that date's month for "0", 19900101 for an empty send, and the previous
// filter's date for "9".
TEST_P(ListFilter, FollowsSendStarAndTheTab) {
    shell::CompanySettings s;
    s.send = QString::fromLatin1(GetParam().send);
    s.star = QStringLiteral("20090201");
    const VoucherListFilter previous{QStringLiteral("20080101"), std::nullopt};
    // With send "0" the list starts on the first of the month of the second argument, so 20090320
    // gives 20090301.
    const auto f = voucherListFilter(s, QStringLiteral("20090320"), GetParam().tab, previous);
    EXPECT_EQ(f.from, QString::fromLatin1(GetParam().from));
    // The kind always follows the chosen tab, whatever send holds.
    EXPECT_EQ(f.kind, GetParam().tab);
}

// With a tab chosen and send empty or "9", the expected start is empty, so that tab's list has no
// lower date bound. The previous filter's 20080101 is kept only for send "9" with no tab. Send "1"
// and "0" give the same start with or without a tab.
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
    // The four vouchers are added in date order, and only feb falls before the March bound used
    // below.
    const QString feb =
        add(VoucherKind::Transfer, "20090210", {"借|1112|000||x|1", "貸|1111|000||y|1"});
    const QString t1 =
        add(VoucherKind::Transfer, "20090315", {"借|1112|000||x|1", "貸|1111|000||y|1"});
    const QString d1 = add(VoucherKind::Receipt, "20090316", {"|4111|000||a|5"});
    const QString t2 =
        add(VoucherKind::Transfer, "20090316", {"借|1112|000||x|1", "貸|1111|000||y|1"});
    VoucherListStore store(company());
    // Runs the header query for a filter and collects the noteno column in the order the query
    // returns it. A failed query gives an empty list, which the EXPECT reports.
    auto numbers = [&](const VoucherListFilter& f) {
        QStringList out;
        auto q = store.headersQuery(f);
        EXPECT_TRUE(q);
        while (q && q->next())
            out << q->value(VoucherListStore::Noteno).toString();
        return out;
    };
    const VoucherListFilter march{QStringLiteral("20090301"), std::nullopt};
    // The list is in number order across kinds, so the receipt d1 sits between the two transfers.
    EXPECT_EQ(numbers(march), (QStringList{t1, d1, t2}));
    EXPECT_EQ(numbers({QStringLiteral("19900101"), std::nullopt}), (QStringList{feb, t1, d1, t2}));
    // An empty start date gives the same list as 19900101, so it sets no lower bound on these
    // vouchers.
    EXPECT_EQ(numbers({QString(), std::nullopt}), (QStringList{feb, t1, d1, t2}));
    const VoucherListFilter marchTransfers{QStringLiteral("20090301"), VoucherKind::Transfer};
    EXPECT_EQ(numbers(marchTransfers), (QStringList{t1, t2}));

    // The result is nested: the outer part holds whether the query ran, and the inner part is
    // empty when the voucher is not in the list. t2 is at row 2, counting from 0, after t1 and d1.
    auto row = store.rowOf(march, {}, QStringLiteral("T"), t2);
    ASSERT_TRUE(row && *row);
    EXPECT_EQ(**row, 2);
    row = store.rowOf(march, {}, QStringLiteral("T"), feb); // outside the range
    // Not finding the voucher is not an error: the outer result still succeeds.
    ASSERT_TRUE(row);
    EXPECT_FALSE(*row);
}

// A list of several windows: 1,000 headers written out of number order, numbers shared by two
// kinds, dates over 2008 and 2009.
class VoucherListPagerTest : public VoucherFixture {
protected:
    void SetUp() override {
        VoucherFixture::SetUp();
        db::Transaction tx(company());
        ASSERT_TRUE(tx.begin());
        for (int i = 0; i < 1000; ++i) {
            // 277 and 1000 share no factor, so i = 1, 2, 3 give n = 277, 554, 831.
            const int n = (i * 277) % 1000; // a permutation: numbers arrive out of order
            // The kind cycles on n % 3, so n = 276 gives D and n = 277 gives C.
            const QString kind = QStringLiteral("DCT").mid(n % 3, 1);
            // Two consecutive n share a number, because it is n / 2 padded to six digits: n = 276
            // and 277 are both N000138, once as D and once as C.
            const QString no = QStringLiteral("N%1").arg(n / 2, 6, 10, QLatin1Char('0'));
            // The year is 2008 for n below 300 and 2009 otherwise, the month is n % 9 + 1 and the
            // day is always 15. For example, n = 277 gives 20080815 and n = 300 gives 20090415.
            const QString date =
                QStringLiteral("%1%2")
                    .arg(n < 300 ? 2008 : 2009)
                    .arg(QStringLiteral("0%1").arg(n % 9 + 1) + QStringLiteral("15"));
            // outcode is set on every n divisible by 7, starting with n = 0.
            ASSERT_TRUE(company().insert(QStringLiteral("AcNOTH"),
                                         {{QStringLiteral("notedef"), kind},
                                          {QStringLiteral("noteno"), no},
                                          {QStringLiteral("notedate"), date},
                                          {QStringLiteral("outcode"), n % 7 == 0}}));
        }
        ASSERT_TRUE(tx.commit());
    }

    // The whole list the way a plain query reads it.
    QList<VoucherListRow> expected(const VoucherListFilter& f) {
        QList<VoucherListRow> out;
        auto q = VoucherListStore(company()).headersQuery(f);
        EXPECT_TRUE(q);
        while (q && q->next())
            out.append({q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                        q->value(3).toInt() != 0});
        return out;
    }
};

TEST_F(VoucherListPagerTest, EveryWayThroughTheListGivesTheRowsOfThePlainQuery) {
    // Each filter is checked against the plain query, so a filter's list may hold any mix of
    // kinds, years and flags.
    const VoucherListFilter filters[] = {
        {QStringLiteral("19900101"), std::nullopt},
        {QString(), VoucherKind::Transfer},
        {QStringLiteral("20090101"), std::nullopt},
        {QStringLiteral("20090101"), VoucherKind::Receipt},
        {QStringLiteral("20090516"), std::nullopt}, // a bound on no voucher's date
    };
    VoucherListStore store(company());
    for (const VoucherListFilter& f : filters) {
        SCOPED_TRACE(f.from.toStdString() + " " +
                     (f.kind ? kindCode(*f.kind) : QString()).toStdString());
        const QList<VoucherListRow> all = expected(f);
        // More than two pages, so scrolling down crosses at least two page boundaries.
        ASSERT_GT(all.size(), 2 * VoucherListPager::kPage);
        // The dates do not follow the numbers: a date-bounded list must still hold exactly the
        // vouchers of the whole list dated in its range.
        QList<VoucherListRow> inRange;
        // Filters the unbounded list in memory. The dates compare as strings because they are
        // fixed-width yyyymmdd. Equality with the bounded query also checks that the bounded list
        // keeps the number order.
        for (const VoucherListRow& r : expected({QStringLiteral("19900101"), std::nullopt}))
            if (r.notedate >= f.from && (!f.kind || r.notedef == kindCode(*f.kind)))
                inRange << r;
        EXPECT_EQ(all, inRange);
        VoucherListPager pager(store);
        ASSERT_TRUE(pager.open(f));
        EXPECT_EQ(pager.known(), VoucherListPager::kPage) << "opening reads one page";
        auto rowIs = [&](int i) {
            const VoucherListRow* r = pager.at(i);
            return r && *r == all[i];
        };
        // Fetches only when the next row lies beyond the rows already known, the way scrolling
        // would.
        for (int i = 0; i < all.size(); ++i) { // scrolling down
            while (i >= pager.known() && !pager.atEnd())
                ASSERT_TRUE(pager.fetchMore());
            ASSERT_TRUE(rowIs(i)) << i;
        }
        ASSERT_TRUE(pager.fetchMore()); // a full last page is known as the last on the next
        EXPECT_TRUE(pager.atEnd());
        EXPECT_EQ(pager.known(), all.size());
        for (int i : {static_cast<int>(all.size()) / 2, 5}) // jumps
            ASSERT_TRUE(rowIs(i)) << i;
        for (int i = pager.known() - 1; i >= 0; --i) // and back up
            ASSERT_TRUE(rowIs(i)) << i;
        // A row one past the end is null, not an error.
        EXPECT_EQ(pager.at(pager.known()), nullptr);

        ASSERT_TRUE(pager.open(f));
        // toEnd reaches the last row straight after open, without row-by-row scrolling.
        ASSERT_TRUE(pager.toEnd());
        EXPECT_EQ(pager.known(), all.size());
        EXPECT_TRUE(rowIs(pager.known() - 1));

        // After a save: the voucher's row, and only the rows around it are read.
        for (int i :
             {0, 1, static_cast<int>(all.size()) - 1, static_cast<int>(all.size()) * 2 / 3}) {
            ASSERT_TRUE(pager.open(f));
            // locate returns the same nested result as rowOf: the outer part for the read, the
            // inner part for the row.
            auto row = pager.locate(all[i].notedef, all[i].noteno);
            ASSERT_TRUE(row && *row) << i;
            EXPECT_EQ(**row, i);
            // Only a window of at most one page is held, starting at or before the located row,
            // even though the known count runs past it.
            EXPECT_LE(pager.heldFrom(), i);
            EXPECT_LE(pager.held(), VoucherListPager::kPage);
            EXPECT_GT(pager.known(), i);
            // The rows on either side are checked, clamped to 0 below and to the known count
            // above.
            for (int j = std::max(0, i - 3); j < std::min(pager.known(), i + 3); ++j)
                EXPECT_TRUE(rowIs(j)) << i << " " << j;
        }
    }
    // N000001 as T is n = 2 (2 % 3 gives T), dated 20080315 because n is below 300, so the 2009
    // filter excludes it. rowOf is called twice: first to check that it succeeds, then to read the
    // inner value.
    ASSERT_TRUE(store.rowOf(filters[2], {}, QStringLiteral("T"), QStringLiteral("N000001")));
    EXPECT_FALSE(*store.rowOf(filters[2], {}, QStringLiteral("T"), QStringLiteral("N000001")))
        << "a 2008 voucher is not in the 2009 list";
}

} // namespace
