#pragma once
// bookwindowparts.h: the pieces the cash book, daily summary and trial balance windows share:
//   CalendarEdit   a masked date (or year-month) box with a calendar button; a date picked in
//                  the calendar becomes the session's WorkDate and shows in display form;
//   BookToolBar    the tool buttons 確定 (tbSave), 取消 (tbCancel), 操作說明 (tbhelp),
//                  離開 (tbExit);
//   the decimals row "金額部分之小數點後" [Edit1] "位四捨五入";
//   EnterMovesOn   an event filter under which Enter moves the focus to the next control;
//   runBookProgress the progress window "資料處理中共" + rows + "筆..." run once through.

#include <initializer_list>

#include <QDate>
#include <QObject>
#include <QWidget>

class QAction;
class QBoxLayout;
class QLineEdit;
class QToolButton;

namespace shell {
struct SessionContext;
}

namespace books::ui {

class CalendarEdit : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Date, YearMonth };
    CalendarEdit(Kind kind, shell::SessionContext& session, QWidget* parent = nullptr);

    QLineEdit* edit() const { return m_edit; }
    QString text() const;
    void setText(const QString& text);
    void clear();
    // Shows the session's WorkDate (the date, or its year and month) in display form.
    void showWorkDate();
    // What a pick in the calendar does (also called by tests).
    void pick(const QDate& date);

private:
    void openCalendar();

    Kind m_kind;
    shell::SessionContext& m_session;
    QLineEdit* m_edit = nullptr;
    QToolButton* m_button = nullptr;
};

struct BookToolBar {
    QAction* tbSave = nullptr;
    QAction* tbCancel = nullptr;
    QAction* tbhelp = nullptr;
    QAction* tbExit = nullptr;
};

// Adds the tool bar to the top of `layout`; the help button opens `helpTopic`.
BookToolBar addBookToolBar(QWidget* window, QBoxLayout* layout, int helpTopic);

// Adds the decimals row to `layout`; returns Edit1 (default "0").
QLineEdit* addDecimalsRow(QWidget* window, QBoxLayout* layout);

class EnterMovesOn : public QObject {
    Q_OBJECT
public:
    explicit EnterMovesOn(QWidget* window) : QObject(window) {}
    // Installs the filter on every given widget.
    void watch(std::initializer_list<QWidget*> widgets);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

void runBookProgress(QWidget* owner, int rows);

} // namespace books::ui
