#pragma once
// tfrmdaylist.h: the daily summary window TfrmDayList ("日計表", entry 15, a free-standing
// window): 日期 (date box with calendar, WorkDate when shown), 會計人員 with its user picker,
// the decimals box, and the tool buttons 確定 (run), 取消 (WorkDate := today, the date
// emptied), 操作說明 (help topic 17) and 離開 (WorkDate := today, close). Running checks the
// inputs (books/daylist.h), asks for the paper (no spreadsheet), shows the progress window,
// lays the summary out and previews it at page width; WorkDate is today afterwards.
// Invariant: (1) the busy cursor is restored on every way out of a run.

#include <memory>

#include "books/ui/bookwindow.h"

class QLineEdit;

namespace db {
class Database;
}

namespace report {
struct Document;
}

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace accounts {
class LookupStore;
}

namespace books {
class DayListRun;
}

namespace books::ui {

class CalendarEdit;

class TfrmDayList : public BookWindow {
    Q_OBJECT
public:
    TfrmDayList(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
                QWidget* parent = nullptr);
    ~TfrmDayList() override;

    void run() override;    // 確定
    void cancel() override; // 取消
    void pickUser();        // sbUserW

    CalendarEdit* DateEdit1() const { return m_date; }
    QLineEdit* edtUser() const { return m_user; }
    QLineEdit* Edit1() const { return m_decimals; }

protected:
    void firstShown() override;

private:
    std::unique_ptr<DayListRun> m_run;
    std::unique_ptr<accounts::LookupStore> m_lookups;
    CalendarEdit* m_date = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_decimals = nullptr;
};

} // namespace books::ui
