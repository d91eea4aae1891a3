// aboutbox.cpp: the about box's content. Product texts: shell/appinfo.h.

#include "shell/ui/aboutbox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "shell/appinfo.h"

namespace shell {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("關於"));

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    // The title is HTML-escaped because the label renders it inside <h2> markup.
    auto* title =
        new QLabel(QStringLiteral("<h2>%1</h2>").arg(applicationTitle().toHtmlEscaped()), this);
    // The version text pairs applicationVersion() with qVersion(), the version string of the Qt
    // library loaded at run time.
    auto* text =
        new QLabel(QStringLiteral("版本 %1<br>小型企業複式簿記會計系統：會計科目、傳票、帳簿、"
                                  "財務報表、結帳、關帳與備份回存。<br>以 Qt %2 建置。")
                       .arg(applicationVersion(), QString::fromLatin1(qVersion())),
                   this);
    // The object name lets the label be looked up by name, for example with findChild.
    text->setObjectName(QStringLiteral("aboutText"));
    text->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // OK is the only button, and it accepts the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(text);
    layout->addWidget(buttons);
}

} // namespace shell
