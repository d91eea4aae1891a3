// tfrmquery_test.cpp: the search window driven offscreen over a company with a few
// vouchers: rows enabled one after the other, the quote refusal on leaving a value, and a
// voucher list filtered through SearchFilterProxy.

#include "vouchers/ui/tfrmquery.h"

#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include "shell/sessioncontext.h"
#include "tests/support/companyfixture.h"
#include "tests/support/scriptedprompter.h"
#include "tests/vouchers/voucherlines.h"
#include "vouchers/searchconditionstore.h"
#include "vouchers/ui/searchfilterproxy.h"

using namespace vouchers;

namespace {

// Fixture with a company holding the search lines, a session, and a four-row header model behind
// the proxy. `store` is built from `fx.company()`, so `fx` must stay declared before it: members
// are initialised in declaration order.
class QueryWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // `ASSERT_TRUE` in `SetUp` returns at once, so a broken company stops before anything is
        // added to it.
        ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
        testing_support::addSearchLines(fx.company());
        session.settings.Fdate = 1;
        // The first test expects the account filter to keep the second and third of these four
        // numbers.
        for (const char* number : {"903150001", "903150002", "903160001", "903170001"})
            headers.appendRow(new QStandardItem(QString::fromLatin1(number)));
        // The source is set once all four rows exist; every test then reads the list through the
        // proxy.
        proxy.setSourceModel(&headers);
    }

    // A window the test left open must not outlive the prompter and store it points at.
    void TearDown() override {
        // A `QPointer` is null once the window is gone, for example after 確認 and the deferred
        // delete, so only windows still alive are deleted here.
        for (const QPointer<TfrmQuery>& query : opened)
            delete query.data();
    }

    // Opens a search window wired to the proxy, as the voucher window does.
    TfrmQuery* openQuery() {
        // Each window gets its own session, prompter and store from the fixture. It is tracked in
        // `opened` so `TearDown` frees whatever a test leaves open.
        auto* query = new TfrmQuery(SearchTarget::Vouchers, session, prompter, &store);
        opened.emplace_back(query);
        // The proxy is the connection's context, so the lambda can't run after the proxy is
        // destroyed. Each applied filter replaces the proxy's filter.
        QObject::connect(query, &TfrmQuery::applied, &proxy,
                         [this](const SearchFilter& filter) { proxy.setSearchFilter(filter, 0); });
        query->show();
        return query;
    }

    // Widgets are found by name with a 1-based suffix: row 0 uses `field1`, `op1` and `value1`.
    static void fillRow(TfrmQuery* query, int row, int field, int op, const QString& value) {
        query->findChild<QComboBox*>(QStringLiteral("field%1").arg(row + 1))
            ->setCurrentIndex(field);
        query->findChild<QComboBox*>(QStringLiteral("op%1").arg(row + 1))->setCurrentIndex(op);
        query->findChild<QLineEdit*>(QStringLiteral("value%1").arg(row + 1))->setText(value);
    }

    static void click(TfrmQuery* query, const char* button) {
        query->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }

    // Reads column 0 of every row the proxy lets through, in proxy order.
    QStringList shown() const {
        QStringList numbers;
        for (int row = 0; row < proxy.rowCount(); ++row)
            numbers << proxy.index(row, 0).data().toString();
        return numbers;
    }

    testing_support::CompanyFixture fx;
    SearchConditionStore store{fx.company()};
    shell::SessionContext session;
    testing_support::ScriptedPrompter prompter;
    QStandardItemModel headers;
    SearchFilterProxy proxy;
    std::vector<QPointer<TfrmQuery>> opened;
};

// Combo indexes passed to `fillRow` as the field and the operator.
constexpr int kAccount = 2, kEquals = 0;

} // namespace

TEST_F(QueryWindowTest, FiltersTheVoucherListByAccountAndUnfiltersWhenNothingMatches) {
    QPointer<TfrmQuery> query = openQuery();
    EXPECT_EQ(query->windowTitle(), QStringLiteral("條件查詢視窗"));
    fillRow(query, 0, kAccount, kEquals, QStringLiteral("1101"));
    click(query, "bbok");
    // Runs the pending `deleteLater` so the `QPointer` can be checked for null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(query.isNull()); // 確認 closes and frees the window
    EXPECT_EQ(shown(), (QStringList{"903150002", "903160001"}));

    query = openQuery();
    // A value that matches no voucher: the proxy falls back to all four rows.
    fillRow(query, 0, kAccount, kEquals, QStringLiteral("1101' OR '1'='1"));
    click(query, "bbok");
    EXPECT_EQ(shown().size(), 4); // nothing matched: the whole list again
}

TEST_F(QueryWindowTest, RowsOpenOneAfterTheOtherAndClearResetsThem) {
    TfrmQuery* query = openQuery();
    EXPECT_TRUE(query->isRowEnabled(0));
    EXPECT_FALSE(query->isRowEnabled(1));
    // Focus entering row 0's value opens row 1 only; row 2 waits for row 1.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(query->findChild<QLineEdit*>(QStringLiteral("value1")), &in);
    EXPECT_TRUE(query->isRowEnabled(1));
    EXPECT_FALSE(query->isRowEnabled(2));
    fillRow(query, 0, kAccount, kEquals, QStringLiteral("1101"));

    // Clearing closes every row but the first and resets its field to -1 and its value to empty.
    click(query, "bbclear");
    EXPECT_FALSE(query->isRowEnabled(1));
    EXPECT_EQ(query->rows()[0].field, -1);
    EXPECT_TRUE(query->rows()[0].value.isEmpty());
    query->close();
}

TEST_F(QueryWindowTest, QuotedValueIsRefusedOnLeavingAndTheFilterStays) {
    TfrmQuery* query = openQuery();
    fillRow(query, 0, kAccount, kEquals, QStringLiteral("'1101'"));
    // The prompter has to expect the message before the event that shows it.
    prompter.expectMessage(QStringLiteral("查詢條件無需加單引號【'】"));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(query->findChild<QLineEdit*>(QStringLiteral("value1")), &out);
    // Lets any posted work run before asking the prompter what it saw.
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompter.saw(QStringLiteral("查詢條件無需加單引號【'】")));

    prompter.expectMessage(QStringLiteral("查詢條件無需加單引號【'】"));
    click(query, "bbok"); // refused again; the window stays open and the list unfiltered
    EXPECT_TRUE(query->isVisible());
    EXPECT_EQ(shown().size(), 4);
    click(query, "bbExit");
}
