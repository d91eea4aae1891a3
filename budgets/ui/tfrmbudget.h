#pragma once
// tfrmbudget.h: the budget window TfrmBudget ("預算管理", entry 7, docked) over a
// budgets::BudgetSheet (budgets/budgetsheet.h) and budgets::BudgetYear (budgetyear.h).
// Top: 會計年度 (the current accounting year NowY when opened), 部門 (000 when opened; F2 picks
// from the department list) with its name, 調整百分比 (for the copies, "0"), and 科目代號, the
// account to add ("6111" or "6111/001"; F2 picks from the chart of accounts). Below, the grid:
// one row per account with the amounts of periods 01..12 (editable: typing starts an edit) and
// the row's total.
// Tool bar and keys (each named in its tooltip): 查詢 Alt+Q (reads the year and department
// shown; Enter in 部門 does the same), 新增科目 Alt+A (Enter in 科目代號), 刪除科目 Alt+D,
// 儲存 Alt+S, 取消 Alt+C (reads the stored budget again), 複製預算 Alt+B (last year's budget),
// 複製實際 Alt+R (last year's actual figures), 清除年度 Alt+L, 操作說明 F1, 離開 Alt+X.
// Copying and clearing work on the stored budget of the year and department shown; with
// unsaved changes they are refused with "請先儲存或取消目前的修改". Leaving with unsaved
// changes asks "您尚未做儲存的動作，是否要儲存？".

#include <memory>

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QTableView;

namespace db {
class Database;
}

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace accounts {
class AccountStore;
class LookupStore;
} // namespace accounts

namespace budgets {
class BudgetSheet;
enum class CopySource;
} // namespace budgets

namespace budgets::ui {

class BudgetGridModel;

class TfrmBudget : public QWidget {
    Q_OBJECT
public:
    TfrmBudget(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
               QWidget* parent = nullptr);
    ~TfrmBudget() override;

    // What the tool bar does (also driven by tests).
    bool openShown();
    void addAccount();
    void removeAccount();
    void save();
    void cancel();
    void copy(CopySource source);
    void clearYear();

    BudgetSheet& sheet() { return *m_sheet; }
    QAction* action(const QString& caption) const;
    QLineEdit* yearEdit() const { return m_year; }
    QLineEdit* departmentEdit() const { return m_dept; }
    QLineEdit* percentEdit() const { return m_percent; }
    QLineEdit* accountEdit() const { return m_account; }
    QTableView* grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void showSheet();
    bool refuseWhileDirty();
    void pickDepartment();
    void pickAccount();

    shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    std::unique_ptr<BudgetSheet> m_sheet;
    std::unique_ptr<accounts::AccountStore> m_accounts;
    std::unique_ptr<accounts::LookupStore> m_lookups;
    QList<QAction*> m_actions;
    QLineEdit* m_year = nullptr;
    QLineEdit* m_dept = nullptr;
    QLabel* m_deptName = nullptr;
    QLineEdit* m_percent = nullptr;
    QLineEdit* m_account = nullptr;
    QTableView* m_grid = nullptr;
    BudgetGridModel* m_model = nullptr;
    bool m_shownOnce = false;
};

} // namespace budgets::ui
