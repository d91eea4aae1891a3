// windowplacement.cpp: centring over an owner, giving the focus back after a modal box, and
// the remembered column widths of grids.
// Invariants:
//   (1) A placed window lies wholly inside the available area of the owner's screen when it
//       fits there, so no window opens over the screen's top-left corner by default.
//   (2) Focus and activation are set by the program itself; a window manager may do the same
//       again, never something else.
//   (3) Column widths are written once the user stops dragging (after a short pause), one
//       integer value per column; a width that cannot be stored is simply not remembered.

#include "shell/ui/windowplacement.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "platform/registry.h"

namespace shell {

namespace {

constexpr int kSaveDelayMs = 400;

QString columnsKey(const QString& key) {
    return QStringLiteral("Software\\Ledgora\\Ledgora\\Columns\\") + key;
}

} // namespace

void centreOver(QWidget* window, const QWidget* owner) {
    if (!window)
        return;
    const QWidget* ownerWindow = owner ? owner->window() : nullptr;
    if (ownerWindow == window)
        ownerWindow = nullptr;
    QScreen* screen = ownerWindow ? ownerWindow->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect over =
        ownerWindow && ownerWindow->isVisible() ? ownerWindow->frameGeometry() : area;
    window->ensurePolished();
    if (!window->testAttribute(Qt::WA_Resized)) // the size show() would give it
        window->adjustSize();
    QSize size = window->frameGeometry().size();
    if (!window->isVisible()) // no frame yet: the client size is the best guess
        size = window->size();
    QPoint at(over.x() + (over.width() - size.width()) / 2,
              over.y() + (over.height() - size.height()) / 2);
    const QPoint last = area.topLeft() + QPoint(area.width() - size.width(),
                                                area.height() - size.height()); // (1)
    at.setX(qBound(area.left(), at.x(), qMax(area.left(), last.x())));
    at.setY(qBound(area.top(), at.y(), qMax(area.top(), last.y())));
    window->move(at);
}

void restoreFocus(QWidget* widget) {
    if (!widget || !widget->isVisible())
        return;
    QWidget* top = widget->window();
    top->raise();
    top->activateWindow();
    widget->setFocus(Qt::OtherFocusReason);
}

void focusInto(QWidget* window) {
    if (!window || !window->isVisible())
        return;
    const QWidget* now = QApplication::focusWidget();
    if (now && window->isAncestorOf(now))
        return;
    QWidget* target = window->focusWidget();
    if (!target || !target->isVisible() || !target->isEnabled()) {
        target = nullptr;
        for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
            if (window->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus)) {
                target = w;
                break;
            }
        }
    }
    // A window with no field left (one that refused its work as it opened) takes the focus
    // itself, so that its own keys still reach it.
    (target ? target : window)->setFocus(Qt::OtherFocusReason);
}

void setActionKey(QAction* action, const QKeySequence& key, QWidget* window) {
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    window->addAction(action);
    action->setToolTip(
        QStringLiteral("%1 (%2)").arg(action->text(), key.toString(QKeySequence::NativeText)));
}

FocusReturn::FocusReturn() : m_widget(QApplication::focusWidget()) {
    if (!m_widget)
        return;
    for (QWidget* w = m_widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        m_ancestors.append(w);
}

FocusReturn::~FocusReturn() {
    if (m_widget && m_widget->isVisible() && m_widget->isEnabled()) {
        restoreFocus(m_widget);
        return;
    }
    // The widget went (or was hidden) while the box was up: the first field of the nearest
    // container still shown takes the focus instead.
    for (const QPointer<QWidget>& w : m_ancestors) {
        if (!w || !w->isVisible())
            continue;
        QWidget* top = w->window();
        top->raise();
        top->activateWindow();
        focusInto(w);
        return;
    }
}

void restoreColumnWidths(QHeaderView* header, const QString& key) {
    const platform::Registry registry(platform::RegistryRoot::CurrentUser);
    for (int column = 0; column < header->count(); ++column) {
        const auto width = registry.readInteger(columnsKey(key), QString::number(column));
        if (width && *width > 0 && header->sectionResizeMode(column) == QHeaderView::Interactive)
            header->resizeSection(column, *width);
    }
}

void rememberColumnWidths(QHeaderView* header, const QString& key) {
    if (!header)
        return;
    // Columns a model brings later (a query set after the grid was built) are restored when
    // they arrive.
    restoreColumnWidths(header, key);
    QObject::connect(header, &QHeaderView::sectionCountChanged, header,
                     [header, key](int before, int) {
                         if (before == 0)
                             restoreColumnWidths(header, key);
                     });
    auto* timer = new QTimer(header);
    timer->setSingleShot(true);
    timer->setInterval(kSaveDelayMs);
    QObject::connect(timer, &QTimer::timeout, header, [header, key] {
        platform::Registry registry(platform::RegistryRoot::CurrentUser);
        for (int column = 0; column < header->count(); ++column)
            if (!header->isSectionHidden(column))
                (void)registry.writeInteger(columnsKey(key), QString::number(column),
                                            header->sectionSize(column)); // (3)
    });
    // Only the user's drags count: widths the program sets while laying out are not choices.
    QObject::connect(header, &QHeaderView::sectionResized, timer, [timer] {
        if (QApplication::mouseButtons() & Qt::LeftButton)
            timer->start();
    });
}

} // namespace shell
