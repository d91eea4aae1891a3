#pragma once
// tfrmtrail.h: the trial balance window TfrmTrail ("試算表", entry 16, docked): 起訖年度/月份
// (two year-month boxes with calendars, the month of WorkDate when shown), 試算表種類
// ("調整前、後" or "結帳後(須先執行結帳作業)"), the decimals box, the signature panel
// "簽名欄設定" of the report "Trail", and the tool buttons 確定 (run), 取消 (the first month
// emptied, WorkDate := today), 操作說明 (help topic 18) and 離開 (WorkDate := today, close).
// Running checks the inputs (books/trialbalance.h), asks for the paper with the spreadsheet
// choice, and previews the book at page width or, for "Excel", writes the workbook
// (books/trialbalancesheet.h). WorkDate is today afterwards. Enter moves to the next control.
// Invariant: (1) the busy cursor is restored on every way out of a run.

#include <memory>

#include "books/ui/bookwindow.h"

class QButtonGroup;
class QLineEdit;

namespace db {
class Database;
}

namespace report {
struct Document;
class SignaturePanel;
class SignatureSettings;
} // namespace report

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace books {
class TrialBalanceRun;
}

namespace books::ui {

class CalendarEdit;

class TfrmTrail : public BookWindow {
    Q_OBJECT
public:
    TfrmTrail(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
              QWidget* parent = nullptr);
    ~TfrmTrail() override;

    void run() override;    // 確定
    void cancel() override; // 取消

    CalendarEdit* DateEdit1() const { return m_start; }
    CalendarEdit* DateEdit2() const { return m_end; }
    QButtonGroup* RadioGroup1() const { return m_kind; }
    QLineEdit* Edit1() const { return m_decimals; }

protected:
    void firstShown() override;

private:
    std::unique_ptr<TrialBalanceRun> m_run;
    std::unique_ptr<report::SignatureSettings> m_signatureSettings;
    CalendarEdit* m_start = nullptr;
    CalendarEdit* m_end = nullptr;
    QButtonGroup* m_kind = nullptr;
    QLineEdit* m_decimals = nullptr;
    report::SignaturePanel* m_signatures = nullptr;
};

} // namespace books::ui
