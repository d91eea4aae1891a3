// tfrmsplash.cpp: paints the splash image and centres the window.
// Invariants:
//   (1) The title is painted when the window is shown, so it always carries the final
//       application title.
//   (2) The window has no frame and no task-bar entry of its own.
// Fonts: platform/fonts.h maps 標楷體 to an installed Kai family.

#include "shell/ui/tfrmsplash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/fonts.h"
#include "shell/appinfo.h"

namespace shell {

namespace {
constexpr QSize kImageSize(760,
                           600); // larger than the selection window, so the title shows above it
constexpr int kTitleMargin = 12;
} // namespace

TfrmSplash::TfrmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) { // (2)
    setObjectName(QStringLiteral("TfrmSplash"));
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("imgVersion"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_image);
    setFixedSize(kImageSize);
}

QColor TfrmSplash::titleColor() {
    return QColor(0x80, 0x00, 0x00);
}

QPixmap TfrmSplash::paintVersionImage(QSize size, const QString& title) {
    QPixmap image(size);
    QPainter p(&image);
    QLinearGradient background(0, 0, 0, size.height());
    background.setColorAt(0, QColor(0xFF, 0xF8, 0xE7));
    background.setColorAt(1, QColor(0xE8, 0xD8, 0xB0));
    p.fillRect(image.rect(), background);
    p.setPen(QColor(0x80, 0x60, 0x30));
    p.drawRect(image.rect().adjusted(0, 0, -1, -1));
    p.setFont(platform::fontFor(QStringLiteral("標楷體"), 24, true));
    p.setPen(titleColor());
    p.drawText(
        QRect(kTitleMargin, kTitleMargin, size.width() - 2 * kTitleMargin, size.height() / 2),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title);
    p.setFont(platform::fontFor(QStringLiteral("細明體"), 10));
    p.setPen(QColor(0x50, 0x40, 0x30));
    p.drawText(image.rect().adjusted(kTitleMargin, 0, -kTitleMargin, -kTitleMargin),
               Qt::AlignRight | Qt::AlignBottom, QStringLiteral("版本 ") + applicationVersion());
    return image;
}

void TfrmSplash::showEvent(QShowEvent* event) {
    m_image->setPixmap(paintVersionImage(size(), applicationTitle())); // (1)
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    QWidget::showEvent(event);
}

} // namespace shell
