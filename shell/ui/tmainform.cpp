// tmainform.cpp: the main window's frame. Dispatching lives in the dispatcher.

#include "shell/ui/tmainform.h"

#include <QApplication>

namespace shell {

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QApplication::applicationDisplayName());
    resize(1024, 700);
}

} // namespace shell
