#pragma once
// bookwindowparts.h: the inputs the book windows share: date edits in the company's display
// form, the decimals box, the paper radio group, the four margin boxes, the tool bar, the
// progress window, and Enter moving the focus on.
//   CalendarEdit:   a masked date (DateEditMask) or year-month (MonthEditMask) edit with a
//                   calendar button inside it (also Alt+Down); a date picked in the calendar
//                   becomes the session's WorkDate and shows in display form; typing changes
//                   neither
//   dateEdit:       a date CalendarEdit named `name`
//   showWorkDate:   writes WorkDate in display form into date edits
//   storedDates:    the yyyymmdd texts of two date edits; nullopt after the date message
//   dateRangeGrid:  "開始日期" [start] over "結束日期" [end]
//   decimalsRow:    "金額部分之小數點後" [edit named `name`, "0"] "位四捨五入"
//   EnterMovesOn:   an event filter; Enter or Return (also the keypad's) in a watched edit moves
//                   the focus to the next watched one that is shown and enabled (past the
//                   pickers' buttons), from the last one on as Tab does
//   PaperBox:       the radio group edPaper: "A4", "Letter", "中一刀" (and "轉 Excel檔")
//   MarginBoxes:    edTop, edBottom, edLeft, edRight with "15", "15", "10", "10"
//   addBookToolBar: the tool buttons 確定 (tbSave), 取消 (tbCancel, when asked for), 操作說明
//                   (tbhelp), 離開 (tbExit)
//   runBookProgress: the progress window "資料處理中共" + rows + "筆..." run once through

#include <initializer_list>
#include <optional>
#include <utility>

#include <QGroupBox>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "books/bookprintoptions.h"
#include "report/paperchoice.h"

class QAction;
class QBoxLayout;
class QButtonGroup;
class QDate;
class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QWidget;

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace books::ui {

class CalendarEdit : public QLineEdit {
    Q_OBJECT
public:
    enum class Kind { Date, YearMonth };
    CalendarEdit(Kind kind, shell::SessionContext& session, QWidget* parent = nullptr);

    // Shows the session's WorkDate (the date, or its year and month) in display form.
    void showWorkDate();
    // What a pick in the calendar does (also called by tests).
    void pick(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openCalendar();

    Kind m_kind;
    shell::SessionContext& m_session;
};

CalendarEdit* dateEdit(const char* name, shell::SessionContext& session, QWidget* parent);
void showWorkDate(const shell::SessionContext& session, std::initializer_list<QLineEdit*> edits);
std::optional<std::pair<QString, QString>> storedDates(const QLineEdit* start, const QLineEdit* end,
                                                       const shell::SessionContext& session,
                                                       shell::Prompter& prompter);

QGridLayout* dateRangeGrid(QWidget* start, QWidget* end, QWidget* parent);

// The row to add to a layout; `*edit` is set to its box.
QHBoxLayout* decimalsRow(const char* name, QWidget* parent, QLineEdit** edit);

class EnterMovesOn : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void watch(std::initializer_list<QWidget*> widgets);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* fieldAfter(const QObject* watched) const;
    QList<QPointer<QWidget>> m_fields;
};

class PaperBox : public QGroupBox {
    Q_OBJECT
public:
    PaperBox(bool withSpreadsheet, QWidget* parent);
    report::PaperChoice choice() const;
    void setChoice(report::PaperChoice choice);

private:
    QButtonGroup* m_buttons = nullptr;
};

class MarginBoxes : public QGroupBox {
    Q_OBJECT
public:
    explicit MarginBoxes(QWidget* parent);
    // The four values; nullopt when one is no number of at least 0 (the first such box is
    // returned in `*wrong`).
    std::optional<BookMargins> margins(QLineEdit** wrong = nullptr) const;
    QLineEdit* edTop() const { return m_edits[0]; }
    QLineEdit* edBottom() const { return m_edits[1]; }
    QLineEdit* edLeft() const { return m_edits[2]; }
    QLineEdit* edRight() const { return m_edits[3]; }

private:
    QLineEdit* m_edits[4] = {};
};

struct BookToolBar {
    QAction* tbSave = nullptr;
    QAction* tbCancel = nullptr; // null without a cancel button
    QAction* tbhelp = nullptr;
    QAction* tbExit = nullptr;
};

// Adds the tool bar to the top of `layout`; the help button opens `helpTopic`.
BookToolBar addBookToolBar(QWidget* window, QBoxLayout* layout, int helpTopic,
                           bool withCancel = true);

void runBookProgress(QWidget* owner, int rows);

} // namespace books::ui
