#pragma once
// periodform.h: what the three period windows build alike: the tool bar 確定 / 取消 /
// 操作說明 / 離開 (tbSave, tbCancel, tbhelp, tbExit) with their keys (shell/ui/runkeys.h),
// the notice panel, and the progress of a
// run shown in TmProgressWnd.

#include <QString>
#include <QStringList>

#include "periods/progress.h"

class QAction;
class QLabel;
class QToolBar;
class QWidget;

namespace shell {
class TmProgressWnd;
}

namespace periods::ui {

struct PeriodToolBar {
    QToolBar* bar = nullptr;
    QAction* tbSave = nullptr;
    QAction* tbCancel = nullptr;
    QAction* tbhelp = nullptr; // opens help at `helpTopic`
    QAction* tbExit = nullptr;
};
PeriodToolBar addPeriodToolBar(QWidget* form, int helpTopic);

// A framed panel of notice lines (maroon text).
QLabel* noticePanel(QWidget* parent, const QStringList& lines);

// A run's progress in `window`: shown at start (with the hourglass), moved at each step,
// closed at the end.
Progress progressIn(shell::TmProgressWnd& window);

} // namespace periods::ui
