#pragma once
// signedincompany.h: the template company signed in as its demo user (TAVRO, a system user)
// through the real data services, for the maintenance tests: today is 2009-03-15 and the
// prompter is scripted.

#include <gtest/gtest.h>

#include <memory>

#include "shell/dataservices.h"
#include "shell/sessioncontext.h"
#include "tests/support/companyfixture.h"
#include "tests/support/scriptedprompter.h"

namespace admin_test {

class SignedInCompany : public ::testing::Test {
protected:
    void SetUp() override;

    db::Database& company() { return services->company(); }
    db::Database& system() { return services->system(); }
    // Adds a catalogue row through the row writer (a voucher header, a ledger entry, a bank).
    void insertRow(const QString& table, const QVariantMap& row);

    testing_support::CompanyFixture fx;
    shell::SessionContext session;
    testing_support::ScriptedPrompter prompter;
    std::unique_ptr<shell::DataServices> services;
};

} // namespace admin_test
