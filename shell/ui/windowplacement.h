#pragma once
// windowplacement.h: where free-standing windows open and where the focus goes after a modal
// box, made explicit so that neither depends on a window manager.
//
//   centreOver(picker, owner);   // before show()/exec(): centred over the owner's window,
//                                // inside the owner's screen; no owner: the primary screen
//   {
//       FocusReturn back;        // remembers the focus widget and its window
//       box.exec();
//   }                            // the window is activated and the widget has the focus again
//
// Every message box of the prompter (qtprompter.cpp) and every picker runs inside a
// FocusReturn; a window that opens its own dialog does the same.
// Column widths of grids that the user drags are kept per window: rememberColumnWidths().

#include <QList>
#include <QPointer>
#include <QString>

class QAction;
class QHeaderView;
class QKeySequence;
class QWidget;

namespace shell {

// Moves `window` (a top-level widget, shown or not) so that it is centred over the window of
// `owner`, or over the available screen without an owner; never beyond the screen's edges.
void centreOver(QWidget* window, const QWidget* owner);

// Gives the focus back to `widget` and activates its window (a no-op for a null or hidden
// widget).
void restoreFocus(QWidget* widget);

// Puts the focus inside `window` unless it is there already: on the child that had it last,
// else the first child that takes the focus by Tab, else `window` itself. A docked window's keys
// then work as soon as its tab is chosen.
void focusInto(QWidget* window);

// Remembers QApplication::focusWidget() at construction and restores it at destruction; when
// that widget is gone or hidden by then, the nearest of its containers still shown gets the
// focus (focusInto()).
class FocusReturn {
public:
    FocusReturn();
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> m_widget;
    QList<QPointer<QWidget>> m_ancestors; // nearest first, below its window
};

// Gives a tool-bar action its key, working while the focus is inside `window`, and shows the
// key in its tooltip: "新增 (Alt+A)".
void setActionKey(QAction* action, const QKeySequence& key, QWidget* window);

// Restores the widths the user gave the columns of `header` in the window `key` (e.g.
// "TfrmNOTE/edGrid") and stores each change in the user's settings (shell/settingsstore.h).
void rememberColumnWidths(QHeaderView* header, const QString& key);
// Puts back the widths stored under `key` (after the program laid the columns out itself).
void restoreColumnWidths(QHeaderView* header, const QString& key);

} // namespace shell
