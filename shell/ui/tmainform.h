#pragma once
// tmainform.h: the main window: side bar of function sheets, the page control in which
// function windows dock as tabs, and the wallpaper behind them.

#include <QMainWindow>

namespace shell {

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
};

} // namespace shell
