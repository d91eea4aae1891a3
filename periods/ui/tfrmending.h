#pragma once
// tfrmending.h: the period lock window `TfrmEnding` ("關帳作業", entry 10, docked): the current
// lock (DateEdit1, "目前關帳年月") and the target (DateEdit2, "本次關帳至年月"), both read-only
// in the year-month display form, and 確定 moving the lock (periods/periodlock.h).
// Invariants:
//   (1) The show checks run once, when the window is first shown. A refused lock disables
//       確定 and 取消 and hides the target with its label; otherwise 確定 is enabled and 取消
//       disabled.
//   (2) 取消 and 離開 reset WorkDate; 離開 and a successful lock close the window.
//   (3) Enter moves to the next control.

#include <QWidget>

#include "periods/periodlock.h"
#include "periods/ui/periodform.h"

class QLabel;
class QLineEdit;

namespace periods::ui {

class TfrmEnding : public QWidget {
    Q_OBJECT
public:
    // The references must outlive the window.
    TfrmEnding(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
               QWidget* parent = nullptr);

    static QString caption(); // "關帳作業"

    void tbSaveClick();
    void tbCancelClick();
    void tbExitClick();

    QLineEdit* DateEdit1() const { return m_current; }
    QLineEdit* DateEdit2() const { return m_target; }
    const PeriodToolBar& toolBar() const { return m_tools; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString monthText(const QString& yearMonth) const;

    shell::SessionContext& m_session;
    PeriodLock m_lock;
    LockView m_view;
    PeriodToolBar m_tools;
    QLineEdit* m_current = nullptr;
    QLineEdit* m_target = nullptr;
    QLabel* m_targetLabel = nullptr;
    bool m_shownOnce = false;
};

} // namespace periods::ui
