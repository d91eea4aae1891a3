#pragma once
// tfrmledger.h: the ledger window TfrmLedger ("分類帳", entry 12, docked): period (edDayS,
// edDayE; WorkDate when first shown), decimals (edDec, "0"), the kind (edReport:
// "總分類帳 (含明細)", "總分類帳 (不含明細)", "明細分類帳"), the account range (edNum1a/edNum1b
// general accounts, edNum2a/edNum2b detail accounts shown only for the detail ledger; the
// pickers bnNumA/bnNumB fill a pair), the paper or the spreadsheet (edPaper), the margins,
// the signature panel "簽名欄設定" (report "Ladger"), and the buttons 確定 (bnGo), 操作說明
// (bnHelp, topic 14) and 離開 (bnClose: WorkDate back to today, close).
// Invariants:
//   (1) Leaving edDec with anything but 0, 1 or 2 shows "金額小數位數必須是 0,1,2" and rewrites
//       it ("0", or "2" above 2); leaving a margin box that holds no number of at least 0
//       shows "必須是不小於 0 的數值"; the focus returns to the box.
//   (2) Enter in an edit moves the focus on.
//   (3) A run shows the busy cursor and restores it on every way out; a stopped run shows its
//       message and nothing else.
//   (4) The spreadsheet goes to <documents>/<title>.xlsx, then "資料已轉到 ... 檔".
// The ledgers: books/ledger.h; layouts: books/ledgerlayout.h; workbook: books/ledgerworkbook.h.

#include <functional>
#include <memory>

#include "books/ui/bookwindow.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace db {
class Database;
}

namespace report {
struct Document;
class SignaturePanel;
class SignatureSettings;
} // namespace report

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace accounts {
class AccountStore;
}

namespace books {
class LedgerStore;
}

namespace books::ui {

class EnterMovesOn;
class MarginBoxes;
class PaperBox;

class TfrmLedger : public BookWindow {
    Q_OBJECT
public:
    // Where the workbook of a title goes.
    using WorkbookPath = std::function<QString(const QString& title)>;

    TfrmLedger(db::Database& company, shell::SessionContext& session, shell::Prompter& prompter,
               QWidget* parent = nullptr);
    ~TfrmLedger() override;

    static QString caption(); // "分類帳"

    void setWorkbookPath(WorkbookPath path) { m_workbookPath = std::move(path); }

    void run() override; // bnGo
    void pickAccount(bool start);

    QLineEdit* edDayS() const { return m_dayS; }
    QLineEdit* edDayE() const { return m_dayE; }
    QLineEdit* edDec() const { return m_dec; }
    QButtonGroup* edReport() const { return m_report; }
    QLineEdit* edNum1a() const { return m_num1a; }
    QLineEdit* edNum1b() const { return m_num1b; }
    QLineEdit* edNum2a() const { return m_num2a; }
    QLineEdit* edNum2b() const { return m_num2b; }
    PaperBox* edPaper() const { return m_paper; }
    MarginBoxes* margins() const { return m_margins; }
    report::SignaturePanel* signaturePanel() const { return m_signature; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void firstShown() override;

private:
    void showDetailBounds();

    std::unique_ptr<LedgerStore> m_store;
    std::unique_ptr<accounts::AccountStore> m_accounts;
    std::unique_ptr<report::SignatureSettings> m_signatureSettings;
    WorkbookPath m_workbookPath;

    QLineEdit* m_dayS = nullptr;
    QLineEdit* m_dayE = nullptr;
    QLineEdit* m_dec = nullptr;
    QButtonGroup* m_report = nullptr;
    QLineEdit* m_num1a = nullptr;
    QLineEdit* m_num1b = nullptr;
    QLineEdit* m_num2a = nullptr;
    QLineEdit* m_num2b = nullptr;
    PaperBox* m_paper = nullptr;
    MarginBoxes* m_margins = nullptr;
    report::SignaturePanel* m_signature = nullptr;
    EnterMovesOn* m_enter = nullptr;
};

} // namespace books::ui
