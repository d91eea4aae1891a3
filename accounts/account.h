#pragma once
// account.h: the chart of accounts as values: account groups (`AcSBJH`) and accounts
// (`AcSBJD`), and the fixed codes and memo texts the account rules test.
//
// A worked example from the template company: group "111" (現金及約當現金) lies under "11"
// (流動資產) under class "1" (資產). Its general-ledger account "1113" (銀行存款) has the row
// ("111", "1113", "000") with `detail` true, because the sub-accounts ("111", "1113", "001")
// ... ("111", "1113", "004") exist; vouchers post to those, never to the "000" row. Account
// "1111" (庫存現金) has no sub-accounts and is posted to as ("1111", "000").
//
// Invariants kept by the account rules (accountrules.h), not by these values:
//   (1) An account's group `num_0` is a three-character group; its `num_1` begins with it.
//   (2) A "000" row's `detail` is true exactly while sub-accounts of its `num_1` exist.

#include <QString>

namespace accounts {

// Sub-account code of a general-ledger account's own row, and the first sub-account offered.
inline constexpr char16_t kGeneralLedgerSub[] = u"000";
inline constexpr char16_t kFirstSubAccount[] = u"001";
// Length of the group code an account hangs under.
inline constexpr int kAccountGroupLength = 3;
// Widths of the code fields (Big5 bytes; the codes are ASCII digits in practice).
inline constexpr int kLedgerCodeWidth = 6;
inline constexpr int kSubAccountWidth = 10;

// `memo` of accounts made by the stock system and by the asset register.
QString stockSystemMemo(); // "進銷存拋轉"
QString assetMemo();       // "財產資料"

// The account classes in tab order: digit "1" .. "8" and the caption of the account window's
// tabs (業主權益) or of the picker's (股東權益).
int accountClassCount();                // 8
QString accountClassDigit(int index);   // "1" for index 0
QString accountClassCaption(int index); // account window: 資產, 負債, 業主權益, ...
QString pickerClassCaption(int index);  // account picker:  資產, 負債, 股東權益, ...

struct AccountGroup {
    QString num_p; // class
    QString num_0; // group code, 1 to 3 characters
    QString CName;
    QString FName;
    QString Memo;

    // Only three-character groups hold accounts.
    bool holdsAccounts() const { return num_0.size() >= kAccountGroupLength; }
};

struct AccountKey {
    QString num_0;
    QString num_1;
    QString num_2;

    friend bool operator==(const AccountKey&, const AccountKey&) = default;
};

struct Account {
    QString num_0;
    QString num_1;
    QString num_2;
    QString CName;
    QString FName;
    bool dptma = false;  // department management
    bool detail = false; // "000" row: has sub-accounts
    QString memo;
    bool code = false; // cancelled
    QString Cdate;
    QString Cuser;
    QString Udate;
    QString Uuser;

    AccountKey key() const { return {num_0, num_1, num_2}; }
    bool isGeneralLedger() const { return num_2 == QStringView(kGeneralLedgerSub); }
    bool isStockSystem() const { return memo == stockSystemMemo(); }
    bool isAsset() const { return memo == assetMemo(); }
};

// A row of the accounts-with-groups query (the picker): the account and its group's name.
struct AccountWithGroup {
    Account account;
    QString CName_1; // the group's CName
};

// "是" for true, "否" for false (the list's and the picker's calculated fields).
QString yesNoText(bool value);

} // namespace accounts
