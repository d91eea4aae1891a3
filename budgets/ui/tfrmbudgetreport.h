#pragma once
// tfrmbudgetreport.h: the annual budget report window TfrmBudgetReport ("年度預算表", entry
// 41, docked): 會計年度 (NowY when opened), 報表種類 ("全公司" by account, default, or "各部門"
// by department), 部門 (by department only: empty for every department that has a budget),
// the decimals box, the signature panel "簽名欄設定" of the report "Budget", and the tool
// buttons 確定 Alt+O (run), 取消 Alt+C (the department emptied), 操作說明 F1 and 離開 Alt+X
// (books/ui/bookwindow.h). Running checks the inputs (budgets/budgetreport.h), asks for the
// paper with the spreadsheet choice, and previews the report or, for "Excel", writes the
// workbook (budgets/budgetreportlayout.h). Enter moves on; in the decimals box it runs.

#include <memory>

#include "books/ui/bookwindow.h"

class QButtonGroup;
class QLineEdit;

namespace db {
class Database;
}

namespace report {
class SignaturePanel;
class SignatureSettings;
} // namespace report

namespace budgets {
class BudgetStore;
}

namespace budgets::ui {

class TfrmBudgetReport : public books::ui::BookWindow {
    Q_OBJECT
public:
    TfrmBudgetReport(db::Database& company, shell::SessionContext& session,
                     shell::Prompter& prompter, QWidget* parent = nullptr);
    ~TfrmBudgetReport() override;

    void run() override;
    void cancel() override;

    QLineEdit* yearEdit() const { return m_year; }
    QButtonGroup* kindGroup() const { return m_kind; }
    QLineEdit* departmentEdit() const { return m_dept; }
    QLineEdit* decimalsEdit() const { return m_decimals; }

protected:
    void firstShown() override;

private:
    std::unique_ptr<BudgetStore> m_store;
    std::unique_ptr<report::SignatureSettings> m_signatureSettings;
    QLineEdit* m_year = nullptr;
    QButtonGroup* m_kind = nullptr;
    QLineEdit* m_dept = nullptr;
    QLineEdit* m_decimals = nullptr;
    report::SignaturePanel* m_signatures = nullptr;
};

} // namespace budgets::ui
