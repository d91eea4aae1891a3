#pragma once
// tfrmcashbook.h: the cash book window TfrmCashBook ("現金簿", entry 35, docked): 開始日期 and
// 結束日期 (date boxes with calendars, WorkDate when shown), the decimals box, the signature
// panel "簽名欄設定" of the report "Cash", and the tool buttons 確定 (run), 取消 (WorkDate :=
// today, both dates emptied, focus on 開始日期), 操作說明 (help topic 33) and 離開 (WorkDate :=
// today, close). Running checks the inputs (books/cashbook.h), asks for the paper (no
// spreadsheet), shows the progress window, lays the book out and shows it in the preview at
// page width; WorkDate is today afterwards. Enter moves to the next control.
// Invariants: (1) the busy cursor is restored on every way out of a run; (2) the dates are
// filled once, when the window is first shown, so turning between tabs keeps what was typed.

#include <memory>

#include "books/ui/bookwindow.h"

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
class CashBookRun;
}

namespace books::ui {

class CalendarEdit;

class TfrmCashBook : public BookWindow {
    Q_OBJECT
public:
    TfrmCashBook(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
                 QWidget* parent = nullptr);
    ~TfrmCashBook() override;

    void run() override;    // 確定
    void cancel() override; // 取消

    CalendarEdit* DateEdit1() const { return m_start; }
    CalendarEdit* DateEdit2() const { return m_end; }
    QLineEdit* Edit1() const { return m_decimals; }
    report::SignaturePanel* signaturePanel() const { return m_signatures; }

protected:
    void firstShown() override;

private:
    std::unique_ptr<CashBookRun> m_run;
    std::unique_ptr<report::SignatureSettings> m_signatureSettings;
    CalendarEdit* m_start = nullptr;
    CalendarEdit* m_end = nullptr;
    QLineEdit* m_decimals = nullptr;
    report::SignaturePanel* m_signatures = nullptr;
};

} // namespace books::ui
