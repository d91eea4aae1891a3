#pragma once
// budgetsheet.h: the budget of one department and accounting year as a grid being edited:
// one line per account with its twelve periods and their total. What the 預算管理 window
// (budgets/ui/tfrmbudget.h) and `ledgora-cli budget set` do.
//
// Invariants:
//   (1) open() reads the stored amounts of the year and department afresh; the lines are
//       in account order, each named after its account.
//   (2) An account is added once per sheet ("資料重覆，請檢查後重新輸入"), must exist
//       ("會計科目不存在：<code>") and must not be a control account, whose sub-accounts take
//       the postings ("統制帳戶不能輸入預算，請輸入其明細科目").
//   (3) An amount is Money text with at most 12 integer digits and 4 decimals ("金額輸入錯誤");
//       the total of a line is the exact sum of its periods.
//   (4) save() replaces the stored budget of the year and department by the lines, in one
//       transaction; a line without any amount is not stored.
//   (5) The sheet is dirty from the first change until save() or open().
// Statements: budgetstore.h. Year-wide copy and clearing: budgetyear.h.

#include <optional>

#include <QList>
#include <QString>

#include "budgets/budget.h"
#include "budgets/budgetstore.h"
#include "core/result.h"

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace budgets {

class BudgetSheet {
public:
    BudgetSheet(db::Database& company, const shell::SessionContext& session,
                shell::Prompter& prompter);

    // Year and department are checked as budgetyear.h says; false after the message.
    bool open(const QString& year, const QString& dept);
    bool isOpen() const { return !m_year.isEmpty(); }
    const QString& year() const { return m_year; }
    const QString& department() const { return m_dept; } // as stored

    const QList<BudgetLine>& lines() const { return m_lines; }
    // The row of an account (codes ignoring letter case), or -1.
    int rowOf(const QString& num_1, const QString& num_2) const;
    // Adds a line for the account; its row, or an Error (message shown).
    core::Result<int> addLine(const QString& num_1, const QString& num_2);
    void removeLine(int row);
    // `period` 1..12; refused text keeps the amount (message shown).
    core::Status setAmount(int row, int period, const QString& text);
    void setAmount(int row, int period, core::Money amount);

    bool isDirty() const { return m_dirty; }
    core::Status save();

    BudgetStore& store() { return m_store; }

private:
    core::Status refuse(const QString& message);

    BudgetStore m_store;
    const shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    QString m_year;
    QString m_dept;
    QList<BudgetLine> m_lines;
    bool m_dirty = false;
};

// Amount text as the grid and the command line take it (3); nullopt when refused.
std::optional<core::Money> parseBudgetAmount(const QString& text);

} // namespace budgets
