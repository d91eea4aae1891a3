// runkeys.cpp: the tool-bar keys of the book, statement and period windows (contract in
// runkeys.h).
// Invariant: (1) the last field's Enter is taken before the field's own filters (Enter moving
// the focus on), since a filter installed later sees the key first.

#include "shell/ui/runkeys.h"

#include <utility>

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>

#include "shell/ui/windowplacement.h"

namespace shell {

namespace {

// Parented to the field, so the filter is deleted with it and needs no separate cleanup.
class EnterRuns : public QObject {
public:
    EnterRuns(QWidget* field, QAction* run) : QObject(field), m_run(run) {}

protected:
    // Every event but a key press passes through untouched. A plain Enter or Return is swallowed
    // even when the action is disabled, so it never falls through to move the focus on. A modified
    // Enter, or any Enter once the action is gone, passes through.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keypad Enter arrives with Qt::KeypadModifier set; masking that bit lets it count as
        // plain, while Shift+Enter or Ctrl+Enter is left to the field.
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !m_run)
            return QObject::eventFilter(watched, event);
        if (m_run->isEnabled())
            m_run->trigger();
        return true;
    }

private:
    // A QPointer, so an action deleted before the field turns the filter into a pass-through
    // instead of calling a dangling pointer.
    QPointer<QAction> m_run;
};

} // namespace

void setRunKeys(QWidget* window, const RunActions& actions) {
    const std::pair<QAction*, QKeySequence> keys[] = {
        {actions.run, QKeySequence(Qt::ALT | Qt::Key_O)},
        {actions.cancel, QKeySequence(Qt::ALT | Qt::Key_C)},
        {actions.help, QKeySequence(Qt::Key_F1)},
        {actions.exit, QKeySequence(Qt::ALT | Qt::Key_X)}};
    // Each non-null action gets its key scoped to `window` through setActionKey, so the key works
    // only while the focus is inside that window.
    for (const auto& [action, key] : keys)
        if (action)
            setActionKey(action, key, window);
}

void setRecordKeys(QWidget* window, const QList<QAction*>& actions) {
    const std::pair<const char*, QKeySequence> keys[] = {
        {"新增", QKeySequence(Qt::ALT | Qt::Key_A)},
        {"新增公司", QKeySequence(Qt::ALT | Qt::Key_A)},
        {"修改", QKeySequence(Qt::ALT | Qt::Key_E)},
        {"查詢", QKeySequence(Qt::ALT | Qt::Key_Q)},
        {"刪除", QKeySequence(Qt::ALT | Qt::Key_D)},
        {"儲存", QKeySequence(Qt::ALT | Qt::Key_S)},
        {"取消", QKeySequence(Qt::ALT | Qt::Key_C)},
        {"操作說明", QKeySequence(Qt::Key_F1)},
        {"離開", QKeySequence(Qt::ALT | Qt::Key_X)}};
    for (QAction* action : actions) {
        if (!action->isVisible())
            continue; // one key, one action
        // Matching is by exact caption text, so an action whose text differs at all (e.g. with a
        // mnemonic or trailing dots) gets no key.
        for (const auto& [caption, key] : keys)
            if (action->text() == QString::fromUtf8(caption))
                setActionKey(action, key, window);
    }
}

void runOnEnter(QWidget* field, QAction* run) {
    field->installEventFilter(new EnterRuns(field, run)); // (1)
}

} // namespace shell
