// chartduplicate_test.cpp: an account held twice in the chart (under two groups, as older
// data may hold it) prints one line per entry, named by its first row in key order, in the
// journal, the cash book and the daily summary alike.

#include <gtest/gtest.h>

#include "books/cashbook.h"
#include "books/daylist.h"
#include "books/journal.h"
#include "books/journalstore.h"
#include "shell/displaydates.h"
#include "tests/vouchers/voucherfixture.h"

namespace {

using namespace books;
using testing_support::VoucherFixture;
using vouchers::VoucherKind;

class ChartDuplicateTest : public VoucherFixture {
protected:
    void SetUp() override {
        VoucherFixture::SetUp();
        // Cash on hand (group 111) again under an earlier group, sales (411) under a later one.
        insertRow("AcSBJD",
                  {{"num_0", "110"}, {"num_1", "1111"}, {"num_2", "000"}, {"CName", "現金甲"}});
        insertRow("AcSBJD",
                  {{"num_0", "419"}, {"num_1", "4111"}, {"num_2", "000"}, {"CName", "銷貨乙"}});
        add(VoucherKind::Receipt, "20090315", {"|4111|000||貨款|100"});
    }
};

TEST_F(ChartDuplicateTest, EveryBookNamesTheAccountByItsFirstRow) {
    JournalStore store(company());
    const auto journal = computeJournal(store, "20090315", "20090315");
    ASSERT_TRUE(journal) << journal.error().detail.toStdString();
    ASSERT_EQ(journal->rows.size(), 2);
    EXPECT_EQ(journal->rows[0].CName, "現金甲");
    EXPECT_EQ(journal->rows[1].CName, "銷貨收入");

    CashBookRun cash(company(), m_session, m_prompter);
    const CashBookOutcome book =
        cash.prepare({shell::StoredToDisplayDate("20090301", m_session),
                      shell::StoredToDisplayDate("20090331", m_session), "0"});
    ASSERT_EQ(book.stop, BookStop::None);
    ASSERT_EQ(book.book.rows.size(), 1);
    EXPECT_EQ(book.book.rows[0].DCName, "銷貨收入");

    DayListRun day(company(), m_session, m_prompter);
    const DayListOutcome list = day.prepare({shell::StoredToDisplayDate("20090315", m_session)});
    ASSERT_EQ(list.stop, BookStop::None);
    ASSERT_EQ(list.rows.size(), 2);
    EXPECT_EQ(list.rows[0].CName, "現金甲");
    EXPECT_EQ(list.rows[1].CName, "銷貨收入");
}

} // namespace
