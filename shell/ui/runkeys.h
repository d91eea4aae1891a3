#pragma once
// runkeys.h: the keys of the tool bar that the book, statement and period windows share, so that
// a window is run from the keyboard as the voucher window is:
//   確定 (Alt+O)   取消 (Alt+C)   操作說明 (F1)   離開 (Alt+X)
// each named in its tooltip (setActionKey) and working while the focus is inside the window.
//   setRunKeys:  gives the keys; an action left null is skipped (a window without 取消).
//   runOnEnter:  Enter or Return (also the keypad's) in `field`, the window's last field,
//                triggers `run` instead of moving on; a disabled action does nothing.
// The record windows (users, companies) take the voucher window's keys by caption:
//   新增 / 新增公司 (Alt+A)  修改 (Alt+E)  查詢 (Alt+Q)  刪除 (Alt+D)  儲存 (Alt+S)
//   取消 (Alt+C)  操作說明 (F1)  離開 (Alt+X)
//   setRecordKeys: gives those of `actions` their key; a hidden action and any other caption
//                  get none (the grid's arrows move between records).

#include <QList>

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

void setRecordKeys(QWidget* window, const QList<QAction*>& actions);

} // namespace shell
