// tjzkeymove.cpp: Enter and arrow keys as focus movement inside one window.
// Invariants:
//   (1) At most one TjzKeyMove is a child of a window; install() refuses a second.
//   (2) Only key presses whose receiver is the focused widget of the component's own window are
//       acted on, so a key that a control passes on to its parent is never handled twice, and
//       keys in other windows (pickers, message boxes) are untouched.
//   (3) Focus moves only between visible, enabled controls of the window that take Tab focus.
// Why the application filter: a filter on the window alone sees only keys its controls ignore,
// and the arrows never arrive there (spin boxes, combo boxes, lists keep them); the system's
// component saw every key before the control did.

#include "shell/ui/tjzkeymove.h"

#include "core/check.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace shell {

namespace {

constexpr auto kOnlyOnePerForm = "TjzKeyMove can have only one instance per form";

bool isEditBox(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

bool takesTabFocus(const QWidget* widget) {
    return widget->isVisible() && widget->isEnabled() && !widget->focusProxy() &&
           (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

} // namespace

TjzKeyMove::TjzKeyMove(QWidget* form, Options options)
    : QObject(form), m_form(form), m_options(options) {
    setObjectName(QStringLiteral("TjzKeyMove"));
    qApp->installEventFilter(this);
}

core::Result<TjzKeyMove*> TjzKeyMove::install(QWidget* form, Options options) {
    LEDGORA_CHECK(form);
    if (form->findChild<TjzKeyMove*>(QString(), Qt::FindDirectChildrenOnly))
        return core::makeError(core::ErrorCode::Invalid, QString::fromLatin1(kOnlyOnePerForm));
    return new TjzKeyMove(form, options);
}

bool TjzKeyMove::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !m_active || m_form.isNull())
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target != QApplication::focusWidget() ||
        (target != m_form && !m_form->isAncestorOf(target)))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;

    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_options.enterMoves || qobject_cast<QPushButton*>(target))
            return false;
        moveFocus(true);
        return m_options.noBeep || !isEditBox(target);
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (!m_options.arrowsMove)
            return false;
        moveFocus(key->key() == Qt::Key_Down);
        return true;
    default:
        return false;
    }
}

bool TjzKeyMove::moveFocus(bool forward) {
    QWidget* const current = QApplication::focusWidget();
    if (!current)
        return false;
    // The focus chain is a ring over the whole top-level window; a docked window takes its
    // own widgets out of it, which keeps the wrap-round inside the window.
    for (QWidget* w = forward ? current->nextInFocusChain() : current->previousInFocusChain();
         w && w != current; w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (m_form->isAncestorOf(w) && takesTabFocus(w)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

} // namespace shell
