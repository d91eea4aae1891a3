#pragma once
// tfrmsplash.h: the splash window of start-up: borderless, centred on the screen, showing an
// image (`imgVersion`) with the application title painted at its top-left corner in the Kai
// face (標楷體), 24 points, bold, maroon. It stays up while the company is chosen and is
// closed before the main window shows (shell/ui/main.cpp).

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace shell {

class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent = nullptr);

    QLabel* imgVersion() const { return m_image; }
    // The splash image of the given size with `title` painted at its top-left corner.
    static QPixmap paintVersionImage(QSize size, const QString& title);
    // The colour of the title: maroon.
    static QColor titleColor();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_image = nullptr;
};

} // namespace shell
