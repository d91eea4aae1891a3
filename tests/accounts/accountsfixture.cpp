// accountsfixture.cpp: the shared set-up of the chart-of-accounts tests.

#include "tests/accounts/accountsfixture.h"

#include "db/database.h"

namespace accounts_test {

// The fixed clock and reset work date make creation stamps read 20240305, and TAVRO is the user
// stamped; the rules get no stock-system connection, and group 112 is added under class 1 because
// the template lacks it.
void AccountsFixture::SetUp() {
    ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
    session.clock.fix(QDate(2024, 3, 5));
    session.resetWorkDate();
    session.CurrentUserId = QStringLiteral("TAVRO");
    session.CurrentUserName = QStringLiteral("系統管理員");
    session.CurrentCompanyName = QStringLiteral("測試公司");
    store = std::make_unique<accounts::AccountStore>(company());
    rules = std::make_unique<accounts::AccountRules>(*store, session, prompter);
    seed(QStringLiteral("AcSBJH"), {{"num_p", "1"}, {"num_0", "112"}, {"CName", "應收款項"}});
}

// The insert goes straight to the company database, past the account rules; a refused row fails
// with the error's detail.
void AccountsFixture::seed(const QString& table, const QVariantMap& row) {
    auto id = company().insert(table, row);
    ASSERT_TRUE(id.ok()) << id.error().detail.toStdString();
}

void AccountsFixture::seedAccount(const QString& num_0, const QString& num_1, const QString& num_2,
                                  const QString& name, bool detail, const QString& memo) {
    seed(QStringLiteral("AcSBJD"), {{"num_0", num_0},
                                    {"num_1", num_1},
                                    {"num_2", num_2},
                                    {"CName", name},
                                    {"dptma", true},
                                    {"detail", detail},
                                    {"memo", memo}});
}

// A failed lookup is a non-fatal failure; both a failure and a missing row return a default
// Account, whose empty num_1 tests read as no row.
accounts::Account AccountsFixture::stored(const QString& num_0, const QString& num_1,
                                          const QString& num_2) {
    auto row = store->account({num_0, num_1, num_2});
    EXPECT_TRUE(row.ok());
    return row.ok() && *row ? **row : accounts::Account{};
}

// newAccount fills the defaults for the key before the name is set; on a failed save the
// prompter's transcript, joined with |, shows what was asked.
accounts::Account AccountsFixture::add(const QString& num_0, const QString& num_1,
                                       const QString& num_2, const QString& name) {
    accounts::Account a = rules->newAccount({num_0, num_1, num_2});
    a.CName = name;
    EXPECT_EQ(rules->saveNew(a), accounts::SaveOutcome::Saved)
        << prompter.transcript().join(u'|').toStdString();
    return a;
}

} // namespace accounts_test
