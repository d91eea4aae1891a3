// qtprompter.cpp: message boxes with the system's texts; "\r" line breaks become newlines.

#include "shell/ui/qtprompter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "shell/appinfo.h"
#include "shell/ui/windowplacement.h"

namespace shell {
namespace {

QString boxText(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

// The application title itself, not the display name: a display name would make the platform
// append it to every window caption ("title - [company] [user]" must stay as it is).
QString boxCaption(const QString& caption) {
    return caption.isEmpty() ? applicationTitle() : caption;
}

QMessageBox::StandardButton toButton(Answer a) {
    switch (a) {
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    }
    return QMessageBox::No;
}

// Wide enough for its caption: a window manager cuts a caption longer than the box ("Led…").
void fitCaption(QMessageBox& box) {
    constexpr int kTitleBarButtons = 100; // the frame's icon and buttons beside the caption
    QFont bold = box.font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kTitleBarButtons;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

void QtPrompter::show(MessageKind kind, const QString& text, const QString& caption) {
    const QMessageBox::Icon icon = kind == MessageKind::Warning ? QMessageBox::Warning
                                   : kind == MessageKind::Error ? QMessageBox::Critical
                                                                : QMessageBox::Information;
    FocusReturn back; // the window's keys work again at once, with or without a window manager
    QMessageBox box(icon, boxCaption(caption), boxText(text), QMessageBox::Ok, m_parent);
    fitCaption(box);
    box.exec();
}

Answer QtPrompter::ask(const QString& text, Buttons buttons, Answer defaultAnswer,
                       const QString& caption) {
    FocusReturn back;
    QMessageBox::StandardButtons set = QMessageBox::Yes | QMessageBox::No;
    if (buttons == Buttons::YesNoCancel)
        set |= QMessageBox::Cancel;
    if (buttons == Buttons::OkCancel)
        set = QMessageBox::Ok | QMessageBox::Cancel;
    QMessageBox box(buttons == Buttons::OkCancel ? QMessageBox::Information : QMessageBox::Question,
                    boxCaption(caption), boxText(text), set, m_parent);
    box.setDefaultButton(buttons == Buttons::OkCancel && defaultAnswer == Answer::Yes
                             ? QMessageBox::Ok
                             : toButton(defaultAnswer));
    fitCaption(box);
    const int chosen = box.exec();
    if (chosen == QMessageBox::Yes || chosen == QMessageBox::Ok)
        return Answer::Yes;
    if (chosen == QMessageBox::No)
        return Answer::No;
    return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

} // namespace shell
