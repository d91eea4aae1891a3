#pragma once
// budgetyear.h: what is done to a whole year's budget at once (預算管理's 複製 and 清除, and
// `ledgora-cli budget copy|clear`): copying last year's budget or last year's actual figures
// with a percentage, and clearing a year.
//
// Scope: one department, or (nullopt) every department. Copying actual figures needs a
// department: "000" takes the whole company's month totals (AcBLCE), any other department its
// own lines (AcDEPT); only accounts of the income statement (class "4" and above) are copied,
// with their natural sign (budget.h).
//
// Invariants:
//   (1) A copy replaces the scope's budget of the year whole, in one transaction: when the
//       year already holds amounts in the scope it first asks "本年度已有預算資料，是否以複製的
//       資料取代？" (Yes/No, default No); No changes nothing (ErrorCode::Cancelled).
//   (2) Nothing to copy (no budget or no actual figure in the source year) is refused with
//       "無 <year> 年度的預算資料可供複製" / "無 <year> 年度的實際資料可供複製".
//   (3) Clearing asks "確定清除 <year> 年度<scope>的預算資料?" (Yes/No, default No) and deletes
//       amounts and headers of the scope together; No changes nothing (ErrorCode::Cancelled).
//   (4) A year is four digits within 1912..2199 ("年度輸入錯誤"); a department must exist
//       ("部門代號不存在：<code>").
// Rows: budgetrows.h. Statements: budgetstore.h.

#include <optional>

#include <QString>

#include "core/result.h"

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace budgets {

class BudgetStore;

enum class CopySource { Budget, Actual };

struct CopyRequest {
    QString year;                // the year copied into; the source is the year before
    std::optional<QString> dept; // nullopt: every department (budget source only)
    CopySource source = CopySource::Budget;
    int percentHundredths = 0; // budget.h: parsePercent()
};

class BudgetYear {
public:
    BudgetYear(BudgetStore& store, const shell::SessionContext& session, shell::Prompter& prompter)
        : m_store(store), m_session(session), m_prompter(prompter) {}

    // The number of amounts written.
    core::Result<int> copy(const CopyRequest& request);
    core::Status clear(const QString& year, const std::optional<QString>& dept);

    // (4): the stored department code, or nullopt after the message.
    std::optional<QString> checkDepartment(const QString& code);
    bool checkYear(const QString& year);

private:
    core::Status refuse(const QString& message);

    BudgetStore& m_store;
    const shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
};

} // namespace budgets
