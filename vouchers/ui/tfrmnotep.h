#pragma once
// tfrmnotep.h: the print window `TfrmNoteP` ("傳票列印") of the voucher shown in the voucher
// window: a free window over that voucher window, opened by its 列印此筆傳票 (open()), with
// the shared print inputs (noteprintpanel.h), 列印 (bnPrint) and 離開 (bnExit).
// At print time it reads the voucher window's current voucher (date in display form, number,
// kind text) and prints it through NotePrinter::printOne; a document goes to the preview and
// the window closes itself afterwards. A stop leaves it open (the decimals stop with edDigit
// "0" focused). Closing in any way writes the print settings back; the window is freed on
// close.
//
//     vouchers::TfrmNoteP::open(voucherWindow, company, session, prompter);

#include <QPointer>
#include <QWidget>

#include "vouchers/noteprint.h"

class QPushButton;

namespace vouchers {

class NotePrintPanel;
class TfrmNOTE;

class TfrmNoteP : public QWidget {
    Q_OBJECT
public:
    // A window over `voucherWindow` (its parent); the references must outlive it.
    TfrmNoteP(TfrmNOTE& voucherWindow, db::Database& company, shell::SessionContext& session,
              shell::Prompter& prompter);
    ~TfrmNoteP() override;

    static QString caption(); // "傳票列印"

    // The print window of `voucherWindow`: created and shown when it has none, else brought
    // forward.
    static TfrmNoteP* open(TfrmNOTE& voucherWindow, db::Database& company,
                           shell::SessionContext& session, shell::Prompter& prompter);

    void print(); // bnPrint
    void exit();  // bnExit

    NotePrintPanel* panel() const { return m_panel; }
    QPushButton* bnPrint() const { return m_print; }
    QPushButton* bnExit() const { return m_exit; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<TfrmNOTE> m_voucherWindow;
    shell::SessionContext& m_session;
    NotePrinter m_printer;
    NotePrintPanel* m_panel = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_exit = nullptr;
};

} // namespace vouchers
