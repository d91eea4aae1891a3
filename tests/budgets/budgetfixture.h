#pragma once
// budgetfixture.h: the template company (today 2009-03-20, calendar periods) with a second
// department D01 and the rows each budget test states: month totals of AcBLCE and AcDEPT and
// budgets read back as "dept num_1 num_2 period amount" texts.

#include <gtest/gtest.h>

#include <memory>

#include <QStringList>

#include "shell/sessioncontext.h"
#include "tests/support/companyfixture.h"
#include "tests/support/scriptedprompter.h"

namespace budgets_test {

class BudgetFixture : public ::testing::Test {
protected:
    void SetUp() override;

    db::Database& company() { return m_company->company(); }
    // A month row of AcBLCE, or of AcDEPT when `dept` is given; `yyyymm` is the period.
    void monthRow(const QString& account, const QString& yyyymm, double debit, double credit,
                  const QString& dept = {});
    // A stored budget amount of sub-account "000".
    void budgetRow(const QString& dept, const QString& account, const QString& yyyymm,
                   double amount);
    // Every AcBUDD row of a year as "Deptno num_1 num_2 months amount acyear acmonth", sorted.
    QStringList budgetsOf(const QString& year);
    // Every AcBUDH row of a year as "Deptno num_1 num_2", sorted.
    QStringList headersOf(const QString& year);

    std::unique_ptr<testing_support::CompanyFixture> m_company;
    shell::SessionContext m_session;
    testing_support::ScriptedPrompter m_prompter;
};

} // namespace budgets_test
