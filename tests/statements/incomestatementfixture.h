#pragma once
// incomestatementfixture.h: a fresh template company whose monthly balances and budgets are
// written directly, so that each test states the figures its statement must show.

#include <gtest/gtest.h>

#include <memory>

#include "shell/sessioncontext.h"
#include "tests/support/companyfixture.h"
#include "tests/support/scriptedprompter.h"

namespace testing_support {

class IncomeStatementFixture : public ::testing::Test {
protected:
    void SetUp() override;

    db::Database& company() { return m_company->company(); }
    // A month row of AcBLCE (year "2009" unless given by `yyyymm`).
    void balance(const QString& account, const QString& sub, const QString& yyyymm, double debit,
                 double credit);
    // A row of AcBUDD for department "000".
    void budget(const QString& account, const QString& sub, const QString& yyyymm, double amount);
    void group(const QString& num_p, const QString& num_0, const QString& name);
    void account(const QString& num_0, const QString& num_1, const QString& num_2,
                 const QString& name);

    std::unique_ptr<CompanyFixture> m_company;
    shell::SessionContext m_session;
    ScriptedPrompter m_prompter;
};

} // namespace testing_support
