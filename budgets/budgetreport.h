#pragma once
// budgetreport.h: the annual budget report (年度預算表) of an accounting year: per account its
// budget of the twelve periods and the year, the actual figures and the difference.
//
//   By account (全公司): the budgets of every department added up per account, against the
//   company's month totals (AcBLCE).
//   By department (各部門): one group per department that has a budget in the year (or the one
//   asked for), against that department's lines (AcDEPT); department "000" stands for the
//   whole company and is compared with the company's month totals, as the copy of actual
//   figures does (budgetyear.h).
// Actual figures carry the account's natural sign (budget.h); the difference is actual -
// budget. Only accounts with a budget in the year are listed, in account order.
//
// printedRows(): what the report prints, in print order, for the layout, the CSV and the
// workbook alike: per account the three rows "預算", "實際", "差異"; after each department's
// accounts (by department) or after all accounts (by account) the three "合計" rows; the
// amounts of the twelve periods and the year.
//
// BudgetReportRun::prepare() checks the year (and department) as budgetyear.h does and
// refuses a year without budget with "無預算資料可供列印！" (caption "警告").

#include <array>
#include <optional>

#include <QList>
#include <QString>

#include "budgets/budget.h"
#include "core/money.h"
#include "core/result.h"

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace budgets {

class BudgetStore;

enum class BudgetReportKind { ByAccount, ByDepartment };

struct BudgetReportRequest {
    QString year;
    BudgetReportKind kind = BudgetReportKind::ByAccount;
    std::optional<QString> dept; // by department: only this one
};

struct BudgetReportLine {
    QString deptno; // empty by account
    QString deptName;
    QString num_1;
    QString num_2;
    QString CName;
    std::array<core::Money, kPeriods> budget{};
    std::array<core::Money, kPeriods> actual{};
};

struct BudgetReport {
    QString year;
    BudgetReportKind kind = BudgetReportKind::ByAccount;
    QList<BudgetReportLine> lines;
};

inline constexpr int kAmountColumns = kPeriods + 1; // the periods and the year

struct BudgetPrintedRow {
    QString group;   // "部門 D01 業務部" by department; empty by account
    QString account; // "num_1 num_2"; empty on a total row
    QString name;    // the account's name, or "合計"
    QString item;    // "預算", "實際", "差異"
    std::array<core::Money, kAmountColumns> amounts{};
    bool total = false;
};

QList<BudgetPrintedRow> printedRows(const BudgetReport& report);

class BudgetReportRun {
public:
    BudgetReportRun(BudgetStore& store, const shell::SessionContext& session,
                    shell::Prompter& prompter)
        : m_store(store), m_session(session), m_prompter(prompter) {}

    // nullopt after a message (or an error shown).
    std::optional<BudgetReport> prepare(const BudgetReportRequest& request);

private:
    BudgetStore& m_store;
    const shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
};

} // namespace budgets
