// periodform.cpp: the tool bar, notice panel and progress shared by the period windows.
// Invariant: (1) the progress window closes, and the hourglass that goes with it is taken
// away, at the end of every run, also a failed one (the run's scope calls Progress::finish).

#include "periods/ui/periodform.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QToolBar>

#include "shell/ui/helpviewer.h"
#include "shell/ui/runkeys.h"
#include "shell/ui/tmprogresswnd.h"

namespace periods::ui {

namespace {

QAction* namedAction(QToolBar* bar, const char* name, const QString& caption) {
    QAction* action = bar->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

PeriodToolBar addPeriodToolBar(QWidget* form, int helpTopic) {
    PeriodToolBar t;
    t.bar = new QToolBar(form);
    t.bar->setObjectName(QStringLiteral("ToolBar"));
    t.bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    t.tbSave = namedAction(t.bar, "tbSave", QStringLiteral("確定"));
    t.tbCancel = namedAction(t.bar, "tbCancel", QStringLiteral("取消"));
    t.tbhelp = namedAction(t.bar, "tbhelp", QStringLiteral("操作說明"));
    t.tbExit = namedAction(t.bar, "tbExit", QStringLiteral("離開"));
    QObject::connect(t.tbhelp, &QAction::triggered, form,
                     [helpTopic] { shell::showHelp(helpTopic); });
    shell::setRunKeys(form, {t.tbSave, t.tbCancel, t.tbhelp, t.tbExit});
    return t;
}

QLabel* noticePanel(QWidget* parent, const QStringList& lines) {
    auto* notice = new QLabel(lines.join(u'\n'), parent);
    notice->setObjectName(QStringLiteral("Notice"));
    notice->setFrameShape(QFrame::Panel);
    notice->setFrameShadow(QFrame::Sunken);
    notice->setMargin(8);
    notice->setStyleSheet(QStringLiteral("color: maroon;"));
    return notice;
}

Progress progressIn(shell::TmProgressWnd& window) {
    Progress p;
    p.start = [&window](const QString& caption, int maximum) {
        window.setCaption(caption);
        window.setMax(maximum);
        window.Show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    };
    p.step = [&window](int position) { window.SetPosition(position); };
    p.finish = [&window] { // (1)
        QApplication::restoreOverrideCursor();
        window.Close();
    };
    return p;
}

} // namespace periods::ui
