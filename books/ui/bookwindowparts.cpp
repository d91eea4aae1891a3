// bookwindowparts.cpp: the shared inputs of the book windows (contract in bookwindowparts.h).
// Invariant: (1) a calendar pick changes WorkDate and the box together; typing changes neither.

#include "books/ui/bookwindowparts.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "books/bookreportparts.h"
#include "shell/datemasks.h"
#include "shell/displaydates.h"
#include "shell/sessioncontext.h"
#include "shell/ui/helpviewer.h"
#include "shell/ui/tmprogresswnd.h"

namespace books::ui {

namespace {

// A date (or its year and month) as a box with `mask` shows it.
QString shownDate(const shell::SessionContext& session, const QDate& date, CalendarEdit::Kind kind,
                  const QString& mask) {
    // For a Date box the whole yyyyMMdd goes through the date conversion; for a month box only its
    // first six characters (yyyyMM) go through. The digits are then fitted to the box's mask.
    const QString stored = date.toString(QStringLiteral("yyyyMMdd"));
    const QString digits = kind == CalendarEdit::Kind::Date
                               ? shell::StoredToDisplayDate(stored, session)
                               : shell::StoredToDisplayMonth(stored.left(6), session);
    return shell::FitDigitsToMask(digits, mask);
}

} // namespace

// The input mask comes from the session by kind. The calendar icon falls back to the style's down
// arrow when the theme has none.
CalendarEdit::CalendarEdit(Kind kind, shell::SessionContext& session, QWidget* parent)
    : QLineEdit(parent), m_kind(kind), m_session(session) {
    setInputMask(kind == Kind::Date ? session.DateEditMask : session.MonthEditMask);
    const QIcon icon = QIcon::fromTheme(QStringLiteral("x-office-calendar"),
                                        style()->standardIcon(QStyle::SP_ArrowDown));
    QAction* calendar = addAction(icon, QLineEdit::TrailingPosition);
    calendar->setToolTip(QStringLiteral("日曆 (Alt+↓)"));
    connect(calendar, &QAction::triggered, this, &CalendarEdit::openCalendar);
}

// The box always shows the session's WorkDate, not a date of its own.
void CalendarEdit::showWorkDate() {
    setText(shownDate(m_session, m_session.WorkDate, m_kind, inputMask()));
}

// An invalid date changes nothing. Otherwise WorkDate, its session text and the box change
// together, which keeps invariant (1).
void CalendarEdit::pick(const QDate& date) {
    if (!date.isValid())
        return;
    m_session.WorkDate = date; // (1)
    m_session.refreshWorkDateText();
    setText(shownDate(m_session, date, m_kind, inputMask()));
}

// Alt+Down opens the calendar and is not passed on; every other key gets QLineEdit's handling.
void CalendarEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) {
        openCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// The modal calendar starts at WorkDate, or today when WorkDate is invalid. Only activating a date
// accepts the dialog, and closing it any other way leaves the box and WorkDate as they were.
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

// The box is always of the Date kind.
CalendarEdit* dateEdit(const char* name, shell::SessionContext& session, QWidget* parent) {
    auto* edit = new CalendarEdit(CalendarEdit::Kind::Date, session, parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// Every edit is formatted with DateEditMask, whatever its own mask is, so this suits date boxes
// only.
void showWorkDate(const shell::SessionContext& session, std::initializer_list<QLineEdit*> edits) {
    for (QLineEdit* edit : edits)
        edit->setText(
            shownDate(session, session.WorkDate, CalendarEdit::Kind::Date, session.DateEditMask));
}

// The start box is converted first and the end box only if that succeeds, so at most one
// conversion failure reaches the prompter. The result is the pair of stored forms.
std::optional<std::pair<QString, QString>> storedDates(const QLineEdit* start, const QLineEdit* end,
                                                       const shell::SessionContext& session,
                                                       shell::Prompter& prompter) {
    const core::Result<QString> from = shell::DisplayToStoredDate(start->text(), session, prompter);
    if (!from)
        return std::nullopt;
    const core::Result<QString> to = shell::DisplayToStoredDate(end->text(), session, prompter);
    if (!to)
        return std::nullopt;
    return std::pair{*from, *to};
}

// Labels go in column 0 and the fields in column 1. The grid has no parent until the caller adds
// it to a layout.
QGridLayout* dateRangeGrid(QWidget* start, QWidget* end, QWidget* parent) {
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("開始日期"), parent), 0, 0);
    grid->addWidget(start, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("結束日期"), parent), 1, 0);
    grid->addWidget(end, 1, 1);
    return grid;
}

// The new box is returned through `edit`; it starts at "0", and the row holds the caption, the box
// and the trailing caption, then stretch.
QHBoxLayout* decimalsRow(const char* name, QWidget* parent, QLineEdit** edit) {
    *edit = new QLineEdit(QStringLiteral("0"), parent);
    (*edit)->setObjectName(QString::fromLatin1(name));
    (*edit)->setMaximumWidth(40);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("金額部分之小數點後"), parent));
    row->addWidget(*edit);
    row->addWidget(new QLabel(QStringLiteral("位四捨五入"), parent));
    row->addStretch(1);
    return row;
}

// The order of calls sets the order Enter moves through. A widget watched twice appears twice, and
// only its first place is used.
void EnterMovesOn::watch(std::initializer_list<QWidget*> widgets) {
    for (QWidget* w : widgets) {
        w->installEventFilter(this);
        m_fields << w;
    }
}

// fieldAfter finds the watched widget's place, then the next field that is still alive, visible
// and enabled. For example, with [a, b, c] and b hidden, Enter in a moves to c. A widget not in
// the list gives `at` equal to the size, so the result is null.
QWidget* EnterMovesOn::fieldAfter(const QObject* watched) const {
    qsizetype at = 0;
    while (at < m_fields.size() && m_fields[at].data() != watched)
        ++at;
    for (qsizetype i = at + 1; i < m_fields.size(); ++i) {
        QWidget* next = m_fields[i];
        if (next && next->isVisible() && next->isEnabled())
            return next;
    }
    return nullptr;
}

// Only Return or Enter with no modifier other than the keypad's counts, so Shift+Return and the
// like pass through unchanged.
bool EnterMovesOn::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter carries the keypad modifier; it moves on like Return.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // The next field typed into, past the pickers' buttons between; after the last one
            // a Tab in its place (the window may take that Enter itself: runOnEnter).
            if (QWidget* next = fieldAfter(watched)) {
                next->setFocus(Qt::TabFocusReason);
                return true;
            }
            // Past the last field, a synthetic Tab goes to the same widget, so its usual focus
            // handling applies. The Enter is consumed either way.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(watched, &tab);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Button ids follow the texts' order: 0 to 2, plus 3 when the spreadsheet choice is shown. The
// first button starts checked.
PaperBox::PaperBox(bool withSpreadsheet, QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("edPaper"));
    m_buttons = new QButtonGroup(this);
    auto* row = new QHBoxLayout(this);
    QStringList texts{QStringLiteral("A4"), QStringLiteral("Letter"), QStringLiteral("中一刀")};
    if (withSpreadsheet)
        texts << QStringLiteral("轉 Excel檔");
    for (int i = 0; i < texts.size(); ++i) {
        auto* button = new QRadioButton(texts[i], this);
        m_buttons->addButton(button, i);
        row->addWidget(button);
    }
    m_buttons->button(0)->setChecked(true);
}

// Any id not listed, including -1 when nothing is checked, maps to A4.
report::PaperChoice PaperBox::choice() const {
    switch (m_buttons->checkedId()) {
    case 1:
        return report::PaperChoice::Letter;
    case 2:
        return report::PaperChoice::Mid;
    case 3:
        return report::PaperChoice::Excel;
    default:
        return report::PaperChoice::A4;
    }
}

// The choice's integer value is used as the button id. When no button has that id, for example 3
// in a box built without the spreadsheet choice, the current check stays.
void PaperBox::setChoice(report::PaperChoice choice) {
    const int id = static_cast<int>(choice);
    if (QAbstractButton* button = m_buttons->button(id))
        button->setChecked(true);
}

// The four boxes sit in a 2×2 grid, each cell three columns wide (label, box, "mm"): top and
// bottom on row 0, left and right on row 1.
MarginBoxes::MarginBoxes(QWidget* parent) : QGroupBox(QStringLiteral("紙張邊界"), parent) {
    const char* names[] = {"edTop", "edBottom", "edLeft", "edRight"};
    const char16_t* captions[] = {u"上", u"下", u"左", u"右"};
    const char* defaults[] = {"15", "15", "10", "10"};
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 4; ++i) {
        m_edits[i] = new QLineEdit(QString::fromLatin1(defaults[i]), this);
        m_edits[i]->setObjectName(QString::fromLatin1(names[i]));
        m_edits[i]->setMaximumWidth(60);
        grid->addWidget(new QLabel(QString::fromUtf16(captions[i]), this), i / 2, (i % 2) * 3);
        grid->addWidget(m_edits[i], i / 2, (i % 2) * 3 + 1);
        grid->addWidget(new QLabel(QStringLiteral("mm"), this), i / 2, (i % 2) * 3 + 2);
    }
}

// Margins are read in the order top, bottom, left, right. The first box that does not parse stops
// the read and is reported through `wrong` when it is given, so a partial set is never returned.
std::optional<BookMargins> MarginBoxes::margins(QLineEdit** wrong) const {
    double values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> mm = marginFrom(m_edits[i]->text());
        if (!mm) {
            if (wrong)
                *wrong = m_edits[i];
            return std::nullopt;
        }
        values[i] = *mm;
    }
    return BookMargins{values[0], values[1], values[2], values[3]};
}

// The tool bar is inserted at index 0, above anything already in the layout. Only help is
// connected here; the other actions are left to the caller, and tbCancel stays null without a
// cancel.
BookToolBar addBookToolBar(QWidget* window, QBoxLayout* layout, int helpTopic, bool withCancel) {
    auto* toolbar = new QToolBar(window);
    BookToolBar bar;
    auto add = [&](const char* name, const QString& text) {
        QAction* action = toolbar->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(text);
        return action;
    };
    bar.tbSave = add("tbSave", QStringLiteral("確定"));
    if (withCancel)
        bar.tbCancel = add("tbCancel", QStringLiteral("取消"));
    bar.tbhelp = add("tbhelp", QStringLiteral("操作說明"));
    bar.tbExit = add("tbExit", QStringLiteral("離開"));
    QObject::connect(bar.tbhelp, &QAction::triggered, window,
                     [helpTopic] { shell::showHelp(helpTopic); });
    layout->insertWidget(0, toolbar);
    return bar;
}

// The progress window is shown for the loop's scope, and its position steps from 1 to `rows`. A
// `rows` of 0 or less takes no steps.
void runBookProgress(QWidget* owner, int rows) {
    shell::TmProgressWnd progress(owner);
    progress.setCaption(bookProgressCaption(rows));
    progress.setMax(rows);
    const auto shown = progress.ShowScoped();
    for (int i = 0; i < rows; ++i)
        progress.SetPosition(i + 1);
}

} // namespace books::ui
