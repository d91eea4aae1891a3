// pagecontrol.cpp: docking of function windows as tabs, and the wallpaper.
// Invariants:
//   (1) The tab bar shows only while a window is docked; otherwise the wallpaper fills the
//       whole area.
//   (2) Closing a tab goes through the docked window's close(), never deletes it directly.
//   (3) The chosen tab's window has the focus, so its keys work at once.
// Who docks what: tmainform.cpp.

#include "shell/ui/pagecontrol.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTabBar>

#include "shell/appinfo.h"
#include "shell/ui/windowplacement.h"

namespace shell {

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("pclist"));
    setTabsClosable(true);
    setMovable(true);
    setUsesScrollButtons(true);
    setDocumentMode(true);
    tabBar()->setAttribute(Qt::WA_Hover);
    tabBar()->setVisible(false);
    connect(this, &QTabWidget::tabCloseRequested, this, [this](int index) {
        if (QWidget* page = widget(index))
            page->close(); // (2)
    });
    connect(this, &QTabWidget::currentChanged, this,
            [this](int index) { focusInto(widget(index)); });
}

void PageControl::dock(QWidget* window) {
    if (!isDocked(window)) {
        addTab(window, window->windowIcon(), window->windowTitle());
        connect(window, &QWidget::windowTitleChanged, this, [this, window](const QString& title) {
            const int at = indexOf(window);
            if (at >= 0)
                setTabText(at, title);
        });
    }
    window->show();
    setCurrentWidget(window);
    focusInto(window); // (3)
}

void PageControl::tabInserted(int index) {
    QTabWidget::tabInserted(index);
    tabBar()->setVisible(true); // (1)
    update();
}

void PageControl::tabRemoved(int index) {
    QTabWidget::tabRemoved(index);
    tabBar()->setVisible(count() > 0);
    update();
}

void PageControl::paintEvent(QPaintEvent* event) {
    if (count() > 0) {
        QTabWidget::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRectF area = rect();
    QLinearGradient sky(area.topLeft(), area.bottomRight());
    sky.setColorAt(0.0, QColor(0xf4, 0xf7, 0xfb));
    sky.setColorAt(1.0, QColor(0xd9, 0xe3, 0xef));
    painter.fillRect(area, sky);

    // A faint ruled-ledger pattern and the product's name.
    painter.setPen(QPen(QColor(0xc8, 0xd4, 0xe3), 1));
    for (int y = 24; y < height(); y += 24)
        painter.drawLine(0, y, width(), y);
    QFont title = font();
    title.setPointSize(qMax(18, height() / 14));
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(0xa9, 0xb9, 0xcc));
    painter.drawText(rect(), Qt::AlignCenter, applicationTitle());
}

} // namespace shell
