// centredwindow.cpp: placing a window over the middle of its owner.
// Invariant: (1) the size is settled (adjustSize) before the position is computed.

#include "admin/ui/centredwindow.h"

#include <QWidget>

namespace admin::ui {

void showCentredOn(QWidget* window, const QWidget* owner) {
    window->adjustSize(); // (1)
    const QPoint centre = owner->mapToGlobal(owner->rect().center());
    window->move(centre - window->rect().center());
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace admin::ui
