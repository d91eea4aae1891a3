#pragma once
// centredwindow.h: shows a free-standing window (the condition window of a maintenance
// window) over the middle of the window that opened it, never at the screen's corner.

class QWidget;

namespace admin::ui {

void showCentredOn(QWidget* window, const QWidget* owner);

} // namespace admin::ui
