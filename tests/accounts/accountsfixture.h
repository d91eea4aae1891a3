#pragma once
// accountsfixture.h: the template company with a signed-in session, a scripted prompter and
// the account store and rules over it, plus seeds for the tests of the chart of accounts:
// group 112 (應收款項, which the template lacks) and rows that use an account.

#include <memory>

#include <gtest/gtest.h>

#include <QString>

#include "accounts/accountrules.h"
#include "accounts/accountstore.h"
#include "shell/sessioncontext.h"
#include "tests/support/companyfixture.h"
#include "tests/support/scriptedprompter.h"

namespace accounts_test {

class AccountsFixture : public ::testing::Test {
protected:
    void SetUp() override;

    db::Database& company() { return fx.company(); }
    // Inserts a row into a catalogue table; fails the test when the row is refused.
    void seed(const QString& table, const QVariantMap& row);
    // An account row written directly, as shipped or legacy data would be.
    void seedAccount(const QString& num_0, const QString& num_1, const QString& num_2,
                     const QString& name, bool detail = false, const QString& memo = {});
    // The stored row, or a default Account (empty codes) when there is none.
    accounts::Account stored(const QString& num_0, const QString& num_1, const QString& num_2);
    // Adds an account through the rules; expects it saved.
    accounts::Account add(const QString& num_0, const QString& num_1, const QString& num_2,
                          const QString& name);

    testing_support::CompanyFixture fx;
    shell::SessionContext session;
    testing_support::ScriptedPrompter prompter;
    std::unique_ptr<accounts::AccountStore> store;
    std::unique_ptr<accounts::AccountRules> rules;
};

} // namespace accounts_test
