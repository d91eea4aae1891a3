#pragma once
// tfrmnotebook.h: the batch print window `TfrmNoteBook` ("傳票憑證", entry 13, docked): every
// voucher of one kind (edReportName) dated edStartDate..edStopDate, optionally limited to the
// numbers edStartNo..edStopNo and with or without void ones (edOutCode "含作廢傳票"), printed
// through NotePrinter::printRange with the shared print inputs (noteprintpanel.h).
// Buttons: 列印 (bnPrint), 離開 (bnExit), 操作說明 (bnHelp, topic 15).
// Invariants:
//   (1) The window keeps its inputs between prints; a number of the wrong length empties the
//       edits it names and focuses the first of them.
//   (2) The date edits take WorkDate when the window is first shown; the focus starts in
//       edStartDate.
//   (3) Enter in a date or number edit moves the focus to the next control.
//   (4) The print settings are written back whenever the window closes.
// Print flow: vouchers/noteprint.h.

#include <QWidget>

#include "vouchers/noteprint.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vouchers {

class NotePrintPanel;

class TfrmNoteBook : public QWidget {
    Q_OBJECT
public:
    // The references must outlive the window.
    TfrmNoteBook(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
                 QWidget* parent = nullptr);
    ~TfrmNoteBook() override;

    static QString caption(); // "傳票憑證"

    // The range the inputs describe (kinds "D", "C", "T" in the order of edReportName).
    NoteRange range() const;

    void print(); // bnPrint
    void exit();  // bnExit

    NotePrintPanel* panel() const { return m_panel; }
    QLineEdit* edStartDate() const { return m_startDate; }
    QLineEdit* edStopDate() const { return m_stopDate; }
    QLineEdit* edStartNo() const { return m_startNo; }
    QLineEdit* edStopNo() const { return m_stopNo; }
    QCheckBox* edOutCode() const { return m_outCode; }
    QButtonGroup* edReportName() const { return m_kinds; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    shell::SessionContext& m_session;
    NotePrinter m_printer;
    bool m_shownOnce = false;

    QLineEdit* m_startDate = nullptr;
    QLineEdit* m_stopDate = nullptr;
    QLineEdit* m_startNo = nullptr;
    QLineEdit* m_stopNo = nullptr;
    QCheckBox* m_outCode = nullptr;
    QGroupBox* m_kindBox = nullptr;
    QButtonGroup* m_kinds = nullptr;
    NotePrintPanel* m_panel = nullptr;
};

} // namespace vouchers
