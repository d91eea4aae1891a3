#pragma once
// tfrmsectionie.h: the department and project income statement windows, one class for both:
// "部門損益分析" (entry 20) and "專案損益分析" (entry 21), docked.
// Controls: DateEdit1/DateEdit2 (起訖年度/月份), edCode (部門代號 / 專案代號; empty for every
// department (project) side by side), RadioGroup5 (總帳科目/明細科目), Edit1 (decimals), the
// signature panel (the income statement's "IE" block) and the tool bar 確定 (tbSave, Alt+O),
// 取消 (tbCancel, Alt+C), 離開 (tbExit, Alt+X).
// Invariants:
//   (1) The date edits take the current month and DateEdit1 the focus when the window is first
//       shown; Enter moves from field to field, and in Edit1, the last, runs the statement.
//   (2) Leaving Edit1 checks it as the income statement window does.
//   (3) tbCancel and tbExit reset WorkDate to today; tbCancel empties the dates and the code.
// The statements: statements/incomestatementrun.h (the department and project statements).

#include <array>

#include <QWidget>

#include "statements/incomestatementrun.h"

class QButtonGroup;
class QLineEdit;

namespace db {
class Database;
}
namespace report {
class SignaturePanel;
class SignatureSettings;
class SignatureStore;
} // namespace report

namespace statements {

class TfrmSectionIE : public QWidget {
    Q_OBJECT
public:
    // The references must outlive the window.
    TfrmSectionIE(SectionKind section, db::Database& company, shell::SessionContext& session,
                  shell::Prompter& prompter, QWidget* parent = nullptr);
    ~TfrmSectionIE() override;

    static QString caption(SectionKind section); // "部門損益分析" / "專案損益分析"

    std::optional<IncomeStatementRequest> request(); // nullopt after a date message
    void run();                                      // tbSave
    void cancel();                                   // tbCancel
    void exit();                                     // tbExit

    QLineEdit* dateEdit(int n) const { return m_dates[n - 1]; } // DateEdit1..2
    QLineEdit* codeEdit() const { return m_code; }
    QLineEdit* edit1() const { return m_decimals; }
    QButtonGroup* radioGroup5() const { return m_level; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    SectionKind m_section;
    db::Database& m_company;
    shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    std::unique_ptr<report::SignatureStore> m_signatureStore;
    std::unique_ptr<report::SignatureSettings> m_signatureSettings;
    bool m_shownOnce = false;

    std::array<QLineEdit*, 2> m_dates{};
    QLineEdit* m_code = nullptr;
    QLineEdit* m_decimals = nullptr;
    QButtonGroup* m_level = nullptr;
    report::SignaturePanel* m_signature = nullptr;
};

} // namespace statements
