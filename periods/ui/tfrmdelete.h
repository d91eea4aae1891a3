#pragma once
// tfrmdelete.h: the data deletion window `TfrmDelete` ("系統資料刪除", entry 30, a separate
// window): the radio group 資料性質 (RadioGroup1: "結帳資料", "全部資料", none at first),
// for "結帳資料" the year whose opening is taken back (Edit1, "刪除結轉年度"), for "全部資料"
// the range DateEdit1 ~ DateEdit2 ("資料區間"), the notice, and 確定 running the chosen
// deletion (periods/datadeletion.h).
// Invariants:
//   (1) Only the controls of the chosen kind show; choosing "全部資料" puts WorkDateText into
//       both dates and the focus into DateEdit1; choosing "結帳資料" focuses Edit1.
//   (2) A refused range, or a range deletion the user goes on from, empties both dates and
//       focuses DateEdit1; going on after "結帳資料" shows the year now current.
//   (3) 取消 and 離開 reset WorkDate; 離開 closes, and so does answering No to going on.
//   (4) Enter moves to the next control.
//   (5) Opened as a window of its own, it shows centred over the main window and comes back
//       to the front after the messages of a run.

#include <QWidget>

#include "periods/datadeletion.h"
#include "periods/ui/periodform.h"
#include "shell/ui/tmprogresswnd.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace periods::ui {

class TfrmDelete : public QWidget {
    Q_OBJECT
public:
    enum Item { ClosingData = 0, AllData = 1 };

    // The references must outlive the window.
    TfrmDelete(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
               ExternalDatabase external, QWidget* parent = nullptr);

    static QString caption(); // "系統資料刪除"

    void selectItem(Item item);
    void tbSaveClick();
    void tbCancelClick();
    void tbExitClick();

    QButtonGroup* RadioGroup1() const { return m_items; }
    QLineEdit* Edit1() const { return m_year; }
    QLineEdit* DateEdit1() const { return m_from; }
    QLineEdit* DateEdit2() const { return m_to; }
    const PeriodToolBar& toolBar() const { return m_tools; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Progress runProgress();
    void toFront();
    void finish(DataDeletion::Outcome outcome);
    void clearDates();

    shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    DataDeletion m_deletion;
    shell::TmProgressWnd m_progress;
    PeriodToolBar m_tools;
    QButtonGroup* m_items = nullptr;
    QWidget* m_yearRow = nullptr;
    QWidget* m_rangeRow = nullptr;
    QLineEdit* m_year = nullptr;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    bool m_shownOnce = false;
};

} // namespace periods::ui
