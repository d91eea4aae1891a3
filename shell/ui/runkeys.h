#pragma once
// runkeys.h: the keys of the tool bar that the book, statement and period windows share, so that
// a window is run from the keyboard as the voucher window is:
//   確定 (Alt+O)   取消 (Alt+C)   操作說明 (F1)   離開 (Alt+X)
// each named in its tooltip (setActionKey) and working while the focus is inside the window.
//   setRunKeys:  gives the keys; an action left null is skipped (a window without 取消).
//   runOnEnter:  Enter or Return (also the keypad's) in `field`, the window's last field,
//                triggers `run` instead of moving on; a disabled action does nothing.

class QAction;
class QWidget;

namespace shell {

struct RunActions {
    QAction* run = nullptr; // 確定
    QAction* cancel = nullptr;
    QAction* help = nullptr;
    QAction* exit = nullptr;
};

void setRunKeys(QWidget* window, const RunActions& actions);

void runOnEnter(QWidget* field, QAction* run);

} // namespace shell
