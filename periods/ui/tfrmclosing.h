#pragma once
// tfrmclosing.h: the year-end closing window `Tfrmclosing` ("結帳作業", entry 9, docked):
// the year being opened (Edit1, "結轉年度"), the notice, and 確定 running the closing with its
// questions and progress (periods/yearendclosing.h).
// Invariants:
//   (1) The show checks run once, when the window is first shown; a refused year disables
//       確定 and 取消 and hides Edit1 with its label.
//   (2) 取消 and 離開 reset WorkDate to today; 離開 closes the window, and so does a finished
//       closing (or the answers that put it off).

#include <QWidget>

#include "periods/ui/periodform.h"
#include "periods/yearendclosing.h"
#include "shell/ui/tmprogresswnd.h"

class QLabel;
class QLineEdit;

namespace periods::ui {

class Tfrmclosing : public QWidget {
    Q_OBJECT
public:
    // The references must outlive the window.
    Tfrmclosing(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
                NetIncomeOfYear netIncome, QWidget* parent = nullptr);

    static QString caption(); // "結帳作業"

    void tbSaveClick();
    void tbCancelClick();
    void tbExitClick();

    QLineEdit* Edit1() const { return m_year; }
    const PeriodToolBar& toolBar() const { return m_tools; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    shell::SessionContext& m_session;
    YearEndClosing m_closing;
    shell::TmProgressWnd m_progress;
    PeriodToolBar m_tools;
    QLineEdit* m_year = nullptr;
    QLabel* m_yearLabel = nullptr;
    bool m_shownOnce = false;
};

} // namespace periods::ui
