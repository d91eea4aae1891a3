#pragma once
// pagecontrol.h: `pclist`, the page control of the main window in which function windows
// dock as tabs, with the wallpaper painted behind it while no window is docked.
// A tab's close button asks the docked window to close itself (its own closeEvent may
// refuse, e.g. with unsaved changes); a window that closes with Qt::WA_DeleteOnClose is
// freed and its tab goes with it. Tabs follow their window's title.
// Qt's tab bar keeps one row and scrolls instead of wrapping into several rows; hovered
// tabs are highlighted by the style (hot-tracking).

#include <QTabWidget>

namespace shell {

class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);

    // Docks `window` as a new tab (it becomes a child of the page control) and makes it the
    // current page. A window already docked is only made current.
    void dock(QWidget* window);
    bool isDocked(const QWidget* window) const {
        return indexOf(const_cast<QWidget*>(window)) >= 0;
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
};

} // namespace shell
