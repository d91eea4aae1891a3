#pragma once
// tjzkeymove.h: keyboard navigation for a window: Enter and the Down arrow move the focus to
// the next control, the Up arrow to the previous one, in the window's tab order, wrapping
// round inside the window. The search window and the account picker use it.
//
//   auto keys = TjzKeyMove::install(this);          // at most one per window
//   if (!keys) prompter.error(keys.error().detail); // "TjzKeyMove can have only one instance
//                                                   //  per form"
//   (*keys)->setActive(false);                      // e.g. while a grid wants Enter itself
//
// The component sees a key before the control that has the focus does (the window's key
// preview): it watches the application's key presses and acts only on those aimed at a widget
// of its window. Options (all on by default):
//   enterMoves  Enter moves to the next control (Enter on a push button is left to the button);
//   arrowsMove  Down moves to the next control, Up to the previous one;
//   noBeep      the Enter that moved the focus out of an edit box (line edit, spin box) is
//               swallowed; with it off the edit box still receives that Enter afterwards.
// In an exclusive group of radio buttons the four arrows choose the next or previous button of
// the group, wrapping round, whatever the options; Enter and Tab leave the group.
// Keys pressed with Ctrl, Alt or Shift are left alone.

#include <QObject>
#include <QPointer>

#include "core/result.h"

class QWidget;

namespace shell {

class TjzKeyMove : public QObject {
    Q_OBJECT
public:
    struct Options {
        bool enterMoves = true;
        bool arrowsMove = true;
        bool noBeep = true;
    };

    // Installs the navigation on `form` (owned by it). A second one on the same form is refused
    // with ErrorCode::Invalid and the detail "TjzKeyMove can have only one instance per form".
    static core::Result<TjzKeyMove*> install(QWidget* form, Options options);
    static core::Result<TjzKeyMove*> install(QWidget* form) { return install(form, Options{}); }

    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    Options options() const { return m_options; }
    void setOptions(Options options) { m_options = options; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TjzKeyMove(QWidget* form, Options options);
    bool moveFocus(bool forward);

    QPointer<QWidget> m_form;
    Options m_options;
    bool m_active = true;
};

} // namespace shell
