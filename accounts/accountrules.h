#pragma once
// accountrules.h: the rules of account maintenance that both the account window and
// ledgora-cli run: the code rules and the duplicate check of a save, the use checks that
// refuse changes and deletes of accounts in vouchers and budgets, the refusals of stock-system
// and asset accounts, the guards of a delete, the `detail` flag of a general-ledger account
// kept in step with its sub-accounts, and the audit stamps.
//
// Every refusal is shown through the prompter with the system's text; callers act on the
// returned outcome only. Failed writes go through the shared post-error handling
// (shell/posterrors.h): 9729 and 9732 show their warnings and cancel the record.
//
// Example (the first sub-account of 1121 in group 112):
//     AccountRules rules(store, session, prompter);
//     Account sub = rules.newAccount({"112", "1121", "001"});
//     sub.CName = "應收帳款-甲公司";
//     rules.saveNew(sub);          // inserts it and sets `detail` of ("112", "1121", "000")
//     rules.remove(sub);           // asks "確定刪除此筆記錄?"; Yes deletes and clears `detail`
//
// The statements: accountstore.h. The window's states and buttons: accounteditor.h.

#include <functional>

#include <QString>

#include "accounts/account.h"
#include "core/result.h"

namespace db {
class Database;
}

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace accounts {

class AccountStore;

// The system's texts of account maintenance.
QString stockSystemChangeRefusal(); // "此【會計科目】為進銷存拋轉之會計科目，故無法修改！"
QString assetChangeRefusal(); // "此【會計科目】為財產資料之會計科目，故無法修改！"
QString voucherUseChangeRefusal(); // "傳票記錄有科目，不能修改總帳科目、明細科目及部門管理"
QString budgetUseChangeRefusal(); // "預算管理有科目，不能修改總帳科目、明細科目及部門管理"
QString hasSubAccountsChangeRefusal(); // "此科目下已設明細科目，科目代號不允許修改"
QString stockSystemDeleteNotice(); // "此【會計科目】為進銷存拋轉之會計科目！"
QString hasSubAccountsDeleteRefusal(); // "此科目設立明細科目，不能刪除"
QString voucherUseDeleteRefusal();     // "傳票記錄有科目，不能刪除"
QString budgetUseDeleteRefusal();      // "預算管理有科目，不能刪除"
// Code rules of this implementation (the window cannot break them; the command line can).
QString groupRefusal();           // the group does not exist or holds no accounts
QString ledgerCodeRefusal();      // the ledger code does not begin with its group's code
QString noGeneralLedgerRefusal(); // a sub-account without its general-ledger account

enum class SaveOutcome {
    Saved,
    Cancelled,   // a duplicate or an engine key/required error: the record's changes are dropped
    KeepEditing, // a check or another failure: the record stays as it is on screen
};

enum class DeleteOutcome {
    Deleted,
    Declined, // the question was not answered Yes
    Refused,  // a guard refused, or the delete failed; the messages were shown
};

class AccountRules {
public:
    // The stock system's connection: nullptr when none is configured (nothing is sent), an
    // Error when a configured one cannot be opened (the delete fails with it).
    using ExternalConnection = std::function<core::Result<db::Database*>()>;

    AccountRules(AccountStore& store, const shell::SessionContext& session,
                 shell::Prompter& prompter, ExternalConnection external = {});

    // A new record with the pending codes: department management on, no sub-accounts, not
    // cancelled, creation stamps Cdate = WorkDateText, Cuser = CurrentUserId.
    Account newAccount(const AccountKey& pending) const;

    // The checks of 修改 (the row as stored): stock-system and asset refusals, the use counts
    // in voucher lines, voucher headers and budgets (each use shows its warning), and for a
    // "000" row with sub-accounts the code refusal. False when the change is blocked.
    bool mayChange(const Account& row);
    // True when the row is used by a voucher line, a voucher header or a budget row; the
    // window then keeps `num_1`, `num_2` and `dptma` read-only. Shows nothing.
    bool isInUse(const Account& row);

    // 儲存 of a new record: code rules, the duplicate check on ledger code and sub-account
    // across all groups, the insert, and `detail` set on the "000" row when this is the first
    // sub-account, in one transaction.
    SaveOutcome saveNew(Account& account);
    // 儲存 of a changed record: code rules, the duplicate check when a code changed, and the
    // change stamps Udate = WorkDateText, Uuser = CurrentUserId. `before` is the stored key.
    SaveOutcome saveChanged(const AccountKey& before, Account& account);

    // 刪除 with its question and guards; the stock system's customer column is cleared
    // through the external connection when there is one; the last sub-account's delete
    // clears `detail` of the "000" row. `row` is the row as stored.
    DeleteOutcome remove(const Account& row);

private:
    bool checkCodes(const Account& account);
    core::Status clearStockSystemCustomer(const Account& row);
    SaveOutcome failed(const core::Error& error);

    AccountStore& m_store;
    const shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    ExternalConnection m_external;
};

} // namespace accounts
