// bookwindowparts.cpp: the shared pieces of the book windows (contract in bookwindowparts.h).
// Invariant: (1) a calendar pick changes WorkDate and the box together; typing changes neither.

#include "books/ui/bookwindowparts.h"

#include <QAction>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "books/bookreportparts.h"
#include "shell/datemasks.h"
#include "shell/displaydates.h"
#include "shell/sessioncontext.h"
#include "shell/ui/helpviewer.h"
#include "shell/ui/tmprogresswnd.h"

namespace books::ui {

CalendarEdit::CalendarEdit(Kind kind, shell::SessionContext& session, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_session(session) {
    m_edit = new QLineEdit(this);
    m_edit->setInputMask(kind == Kind::Date ? session.DateEditMask : session.MonthEditMask);
    m_button = new QToolButton(this);
    m_button->setText(QStringLiteral("..."));
    m_button->setFocusPolicy(Qt::NoFocus);
    connect(m_button, &QToolButton::clicked, this, &CalendarEdit::openCalendar);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_edit);
    row->addWidget(m_button);
    setFocusProxy(m_edit);
}

QString CalendarEdit::text() const {
    return m_edit->text();
}

void CalendarEdit::setText(const QString& text) {
    m_edit->setText(text);
}

void CalendarEdit::clear() {
    m_edit->clear();
}

void CalendarEdit::showWorkDate() {
    const QString stored =
        m_kind == Kind::Date ? m_session.WorkDateText : m_session.WorkDateText.left(6);
    const QString digits = m_kind == Kind::Date ? shell::StoredToDisplayDate(stored, m_session)
                                                : shell::StoredToDisplayMonth(stored, m_session);
    m_edit->setText(shell::FitDigitsToMask(digits, m_edit->inputMask()));
}

void CalendarEdit::pick(const QDate& date) {
    if (!date.isValid())
        return;
    m_session.WorkDate = date;
    m_session.refreshWorkDateText();
    showWorkDate();
}

void CalendarEdit::openCalendar() {
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("日期"));
    auto* calendar = new QCalendarWidget(&dialog);
    calendar->setLocale(
        QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan));
    calendar->setSelectedDate(m_session.WorkDate.isValid() ? m_session.WorkDate
                                                           : m_session.clock.today());
    connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(calendar);
    if (dialog.exec() == QDialog::Accepted)
        pick(calendar->selectedDate());
}

BookToolBar addBookToolBar(QWidget* window, QBoxLayout* layout, int helpTopic) {
    auto* toolbar = new QToolBar(window);
    BookToolBar bar;
    auto add = [&](const char* name, const QString& text) {
        QAction* action = toolbar->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(text);
        return action;
    };
    bar.tbSave = add("tbSave", QStringLiteral("確定"));
    bar.tbCancel = add("tbCancel", QStringLiteral("取消"));
    bar.tbhelp = add("tbhelp", QStringLiteral("操作說明"));
    bar.tbExit = add("tbExit", QStringLiteral("離開"));
    QObject::connect(bar.tbhelp, &QAction::triggered, window,
                     [helpTopic] { shell::showHelp(helpTopic); });
    layout->insertWidget(0, toolbar);
    return bar;
}

QLineEdit* addDecimalsRow(QWidget* window, QBoxLayout* layout) {
    auto* edit = new QLineEdit(QStringLiteral("0"), window);
    edit->setObjectName(QStringLiteral("Edit1"));
    edit->setMaximumWidth(40);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("金額部分之小數點後"), window));
    row->addWidget(edit);
    row->addWidget(new QLabel(QStringLiteral("位四捨五入"), window));
    row->addStretch(1);
    layout->addLayout(row);
    return edit;
}

void EnterMovesOn::watch(std::initializer_list<QWidget*> widgets) {
    for (QWidget* w : widgets)
        w->installEventFilter(this);
}

bool EnterMovesOn::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            // A Tab in its place: the focus moves on as the window's tab order says.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(watched, &tab);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void runBookProgress(QWidget* owner, int rows) {
    shell::TmProgressWnd progress(owner);
    progress.setCaption(bookProgressCaption(rows));
    progress.setMax(rows);
    const auto shown = progress.ShowScoped();
    for (int i = 0; i < rows; ++i)
        progress.SetPosition(i + 1);
}

} // namespace books::ui
