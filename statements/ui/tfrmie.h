#pragma once
// tfrmie.h: the income statement window `TfrmIE` ("本期損益表", entry 18, docked).
// Controls: DateEdit1/DateEdit2 (起訖年度/月份), edReportType (單一/比較損益表),
// edReportContext (實際/預算, single only), RadioGroup3 (the three comparisons, comparative
// only, nothing chosen at first), DateEdit3/DateEdit4 (the second period, only for comparisons
// 0 and 1), RadioGroup5 (總帳科目/明細科目), Edit1 (decimals), the signature panel ("IE") and
// the tool bar 確定 (tbSave), 取消 (tbCancel), 操作說明 (tbhelp), 離開 (tbExit).
// Invariants:
//   (1) Choosing 單一損益表 clears and disables RadioGroup3, enables edReportContext on 實際
//       and disables the second period; 比較損益表 clears and disables edReportContext and
//       enables RadioGroup3; the second period is enabled, cleared and focused only when
//       comparison 0 or 1 is chosen.
//   (2) Enter in a date edit moves to the next control; leaving Edit1 checks it.
//   (3) The date edits take the current month when the window is first shown.
//   (4) tbCancel and tbExit reset WorkDate to today; tbCancel empties DateEdit1/DateEdit2.
// The statements: statements/incomestatementrun.h; layouts: incomestatementprint.h.

#include <QWidget>

#include "statements/incomestatementrun.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QToolButton;

namespace db {
class Database;
}
namespace report {
class SignaturePanel;
class SignatureSettings;
class SignatureStore;
} // namespace report

namespace statements {

class TfrmIE : public QWidget {
    Q_OBJECT
public:
    // The references must outlive the window.
    TfrmIE(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
           QWidget* parent = nullptr);
    ~TfrmIE() override;

    static QString caption(); // "本期損益表"

    // The request the controls describe (dates converted; nullopt after a date message).
    std::optional<IncomeStatementRequest> request();
    void run();    // tbSave
    void cancel(); // tbCancel
    void exit();   // tbExit

    QLineEdit* dateEdit(int n) const { return m_dates[n - 1]; } // DateEdit1..4
    QLineEdit* edit1() const { return m_decimals; }
    QButtonGroup* edReportType() const { return m_type; }
    QButtonGroup* edReportContext() const { return m_context; }
    QButtonGroup* radioGroup3() const { return m_compare; }
    QButtonGroup* radioGroup5() const { return m_level; }
    report::SignaturePanel* signaturePanel() const { return m_signature; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void typeChosen(int id);
    void comparisonChosen(int id);
    void present(const IncomeStatementReport& report);

    db::Database& m_company;
    shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    std::unique_ptr<report::SignatureStore> m_signatureStore;
    std::unique_ptr<report::SignatureSettings> m_signatureSettings;
    bool m_shownOnce = false;

    std::array<QLineEdit*, 4> m_dates{};
    QLineEdit* m_decimals = nullptr;
    QGroupBox* m_contextBox = nullptr;
    QGroupBox* m_compareBox = nullptr;
    QButtonGroup* m_type = nullptr;
    QButtonGroup* m_context = nullptr;
    QButtonGroup* m_compare = nullptr;
    QButtonGroup* m_level = nullptr;
    report::SignaturePanel* m_signature = nullptr;
};

} // namespace statements
