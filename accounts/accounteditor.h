#pragma once
// accounteditor.h: the account window's behaviour without widgets: which page shows, which
// group is open, the mode of the edit panel, the state of every tool button and code box,
// and what 新增總帳科目, 新增明細科目, 修改, 儲存, 取消, 刪除 and closing do. The window
// (ui/tfrmsubj.h) only copies these states to its widgets and the panel into the draft.
//
// States:
//   Overview  -openGroup(3-character group)-> Details/Browsing
//   Details/Browsing -addGeneralLedger()/addSubAccount()/beginChange() ok-> Details/Editing
//   Details/Editing  -save() Saved or Cancelled / cancel()-> Details/Browsing
//   any -showOverview()-> Overview (the tab of the overview page; not while editing)
//
// Buttons:
//   Overview: every editing button off (only the group grid's navigation works).
//   Browsing: 新增總帳科目, 新增明細科目, 修改, 刪除 on; 新增明細科目, 修改, 刪除 off while the
//             account grid is empty; 儲存, 取消 off; navigation on.
//   Editing:  儲存, 取消 on, everything else off.
// The rules behind each operation: accountrules.h.

#include <optional>

#include <QString>

#include "accounts/account.h"
#include "accounts/accountrules.h"

namespace shell {
class Prompter;
}

namespace accounts {

enum class AccountPage { Overview, Details };
enum class EditMode { Browsing, AddingGeneralLedger, AddingSubAccount, Changing };

struct AccountButtons {
    bool addGeneralLedger = false;
    bool addSubAccount = false;
    bool change = false;
    bool remove = false;
    bool save = false;
    bool cancel = false;
    bool navigate = false; // first/previous/next/last over the accounts

    friend bool operator==(const AccountButtons&, const AccountButtons&) = default;
};

// How the code boxes of the panel look while editing.
struct CodeBoxes {
    bool splitLedger = false;   // group code (read-only) + own digits instead of one box
    QString ledgerPrefix;       // the read-only part when split
    QString ledgerDigits;       // the editable part when split
    bool ledgerEnabled = false; // the one ledger box (not split)
    bool subAccountEnabled = false;
    bool codesReadOnly = false;   // the account is in use: num_1, num_2, dptma stay
    bool focusSubAccount = false; // else the own-digits box has the focus
};

class AccountEditor {
public:
    AccountEditor(AccountRules& rules, shell::Prompter& prompter);

    // --- Pages and the open group ---
    AccountPage page() const { return m_page; }
    // Opens a group (double-click, or turning to the details page). A group of three or more
    // characters turns to the details page and returns true; any other returns to the
    // overview page with editing disabled and returns false.
    bool openGroup(const AccountGroup& group);
    const std::optional<AccountGroup>& openedGroup() const { return m_group; }
    // Back to the overview page (refused while editing).
    bool showOverview();
    // The number of rows in the account grid (an empty grid disables some buttons).
    void setAccountCount(int rows) { m_accountRows = rows; }

    // --- Editing ---
    EditMode mode() const { return m_mode; }
    bool isEditing() const { return m_mode != EditMode::Browsing; }
    AccountButtons buttons() const;
    const CodeBoxes& codeBoxes() const { return m_boxes; }
    // The record being edited: the new record, or the row being changed.
    const Account& draft() const { return m_draft; }
    // The ledger code of a split box: the group code plus the typed digits.
    static QString ledgerCode(const QString& prefix, const QString& digits);

    // 新增總帳科目: a new record in the open group with sub-account "000".
    bool addGeneralLedger();
    // 新增明細科目: a new sub-account "001" (typed over) under the current row's ledger code.
    bool addSubAccount(const Account& current);
    // 修改: the checks of the rules; true when editing began.
    bool beginChange(const Account& current);
    // 儲存: the panel's values in `edited` (codes included). Saved and Cancelled end editing.
    SaveOutcome save(Account edited);
    // 取消.
    void cancel();
    // 刪除 of the current row (browsing only).
    DeleteOutcome remove(const Account& current);
    // Closing: while 儲存 is enabled asks "您尚未做儲存的動作，是否要儲存？" (title "儲存確認",
    // Yes and No); Yes saves `edited` first. The window closes in any case afterwards.
    void close(const Account& edited);

    // The key of the row last saved (the window selects it after reloading).
    const std::optional<AccountKey>& lastSaved() const { return m_lastSaved; }

private:
    void beginEdit(EditMode mode, Account draft);
    void endEdit();

    AccountRules& m_rules;
    shell::Prompter& m_prompter;
    AccountPage m_page = AccountPage::Overview;
    std::optional<AccountGroup> m_group;
    int m_accountRows = 0;
    EditMode m_mode = EditMode::Browsing;
    Account m_draft;
    AccountKey m_before;
    CodeBoxes m_boxes;
    std::optional<AccountKey> m_lastSaved;
};

QString unsavedQuestion(); // "您尚未做儲存的動作，是否要儲存？"
QString unsavedCaption();  // "儲存確認"

} // namespace accounts
