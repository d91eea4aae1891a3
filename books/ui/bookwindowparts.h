#pragma once
// bookwindowparts.h: the inputs the book windows share: date edits in the company's display
// form, the decimals box, the paper radio group, the four margin boxes, and Enter moving the
// focus on.
//   dateEdit:       a masked edit (DateEditMask) named `name`
//   showWorkDate:   writes WorkDate in display form into date edits
//   storedDates:    the yyyymmdd texts of two date edits; nullopt after the date message
//   EnterMovesOn:   an event filter; Enter or Return in a watched edit focuses the next control
//   PaperBox:       the radio group edPaper: "A4", "Letter", "中一刀" (and "轉 Excel檔")
//   MarginBoxes:    edTop, edBottom, edLeft, edRight with "15", "15", "10", "10"

#include <optional>
#include <utility>

#include <QGroupBox>
#include <QObject>
#include <QString>

#include "books/bookprintoptions.h"
#include "report/paperchoice.h"

class QButtonGroup;
class QLineEdit;
class QWidget;

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace books::ui {

QLineEdit* dateEdit(const char* name, const shell::SessionContext& session, QWidget* parent);
void showWorkDate(const shell::SessionContext& session, std::initializer_list<QLineEdit*> edits);
std::optional<std::pair<QString, QString>> storedDates(const QLineEdit* start, const QLineEdit* end,
                                                       const shell::SessionContext& session,
                                                       shell::Prompter& prompter);

class EnterMovesOn : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void watch(std::initializer_list<QWidget*> widgets);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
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

} // namespace books::ui
