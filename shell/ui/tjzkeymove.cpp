// tjzkeymove.cpp: Enter and arrow keys as focus movement inside one window.
// Invariants:
//   (1) At most one TjzKeyMove is a child of a window; install() refuses a second.
//   (2) Only key presses whose receiver is the focused widget of the component's own window are
//       acted on, so a key that a control passes on to its parent is never handled twice, and
//       keys in other windows (pickers, message boxes) are untouched.
//   (3) Focus moves only between visible, enabled controls of the window that take Tab focus.
//   (4) The arrows never leave an exclusive group of radio buttons: they choose within it, and
//       Enter or Tab moves on. As with Tab, Enter and the arrows stop only on the chosen button
//       of such a group.
// Why the application filter: a filter on the window alone sees only keys its controls ignore,
// and the arrows never arrive there (spin boxes, combo boxes, lists keep them); the system's
// component saw every key before the control did.

#include "shell/ui/tjzkeymove.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "core/check.h"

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

// The choosable buttons of the exclusive group `button` belongs to (its button group, or its
// auto-exclusive radio siblings), in the order they were made; empty for any other widget.
QList<QAbstractButton*> exclusiveGroupOf(QWidget* widget) {
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (!button || !button->isCheckable())
        return {};
    QList<QAbstractButton*> members;
    if (QButtonGroup* group = button->group()) {
        if (group->exclusive())
            members = group->buttons();
    } else if (button->autoExclusive() && button->parentWidget()) {
        for (auto* sibling :
             button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            if (sibling->autoExclusive() && sibling->isCheckable())
                members << sibling;
    }
    members.removeIf([button](QAbstractButton* b) {
        return b != button && (!b->isVisible() || !b->isEnabled());
    });
    return members.size() > 1 ? members : QList<QAbstractButton*>{};
}

// (4) An arrow chooses the next (Down, Right) or previous (Up, Left) button of the group,
// wrapping round, as a radio group does; the focus goes with the choice.
void chooseInGroup(const QList<QAbstractButton*>& group, QAbstractButton* from, bool forward) {
    const qsizetype n = group.size();
    QAbstractButton* to = group[(group.indexOf(from) + (forward ? 1 : n - 1)) % n];
    to->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (!to->isChecked())
        to->click();
}

// Tab stops on the chosen button of a radio group only; so does Enter.
bool isPassedOver(QWidget* widget) {
    const auto group = exclusiveGroupOf(widget);
    return !group.isEmpty() && !static_cast<QAbstractButton*>(widget)->isChecked() &&
           std::any_of(group.cbegin(), group.cend(),
                       [](const QAbstractButton* b) { return b->isChecked(); });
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
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const bool forward = key->key() == Qt::Key_Down || key->key() == Qt::Key_Right;
        if (const auto group = exclusiveGroupOf(target); !group.isEmpty()) {
            chooseInGroup(group, static_cast<QAbstractButton*>(target), forward);
            return true;
        }
        if (!m_options.arrowsMove || key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)
            return false;
        moveFocus(forward);
        return true;
    }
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
        if (m_form->isAncestorOf(w) && takesTabFocus(w) && !isPassedOver(w)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

} // namespace shell
