#pragma once
// ledger.h: the three ledgers (分類帳) of a date range and an account range, computed from the
// posted entries (opening balance rule and range condition: ledgerstore.h). Balances are
// debit-positive whatever the account's class; amounts are added exactly.
//
//   GeneralDetail (總分類帳(含明細)): one line per chart account of the range (the general
//       accounts' own "000" rows included) with opening F, period debits D and credits C and
//       closing F + D - C; accounts without a row in the entries, or with F, D and C all zero,
//       drop out; subtotals per general account.
//   General (總分類帳(不含明細)): one line per general account ("000"), every detail account's
//       entries counting for it; only accounts without any entry drop out (an account whose
//       entries net to zero prints with zeros); grand debit and credit totals.
//   Detail (明細分類帳): per account, the opening line (ID 0, "期初金額", balance F), one line
//       per posted entry of the period (ID 1.., date shown only on the first entry of a date,
//       running balance), the total line "期間借貸金額合計" and the closing line "期末餘額";
//       accounts with neither an entry nor a non-zero balance drop out.
//
// The general ledgers bound the accounts by general account only (detail bounds are
// cleared); a detail bound counts only beside its general account.
// An entry on an account the chart (within the range) does not hold stops the run:
// "發現錯誤: 會計科目表遺失資料".
// Messages of a run (runLedger): "金額小數位數必須為 0,1,2"; "匯製報表時發生錯誤\r" + the
// error; "無資料可印\r科目期間無期初且無異動".
// The general ledgers' sums: db/postingsums.h (whole months from the month rows).
// Statements: ledgerstore.h. Printed layouts: ledgerlayout.h. Workbook: ledgerworkbook.h.

#include <optional>

#include <QHash>
#include <QList>
#include <QString>

#include "books/ledgerstore.h"
#include "core/money.h"
#include "core/result.h"

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace books {

enum class LedgerKind { GeneralDetail, General, Detail };

// "總分類帳(含明細)", "總分類帳(不含明細)", "明細分類帳" (sheet names and file names).
QString ledgerTitle(LedgerKind kind);

struct LedgerRequest {
    LedgerKind kind = LedgerKind::GeneralDetail;
    QString dayS, dayE; // yyyymmdd, both inclusive; not checked (a start after the end finds
                        // only opening balances)
    AccountRange range; // as typed, trimmed by the run
};

struct LedgerAccount {
    QString Num_1, Num_2, CName;
};

// A line of the general ledgers (rpLedger1).
struct LedgerBalance {
    QString Num_1, Num_2, CName;
    core::Money MoneyF, MoneyD, MoneyC, MoneyL;
};

// A line of the detail ledger (rpLedger3). Unset amounts are empty cells.
struct LedgerLine {
    QString Num_1, Num_2;
    int ID = 0;
    QString NoteDate; // display form with separators; only on the first entry of a date
    QString NoteNo, NoteSeq, Memo, DeptName;
    std::optional<core::Money> MoneyD, MoneyC, MoneyL;
};

struct Ledger {
    LedgerKind kind = LedgerKind::GeneralDetail;
    LedgerRequest request;               // with the range the run used
    QList<LedgerAccount> accounts;       // the chart's accounts of the range, in code order
    QList<LedgerBalance> balances;       // the general ledgers
    QList<LedgerLine> lines;             // the detail ledger, in (account, ID) order
    core::Money debitTotal, creditTotal; // over the lines of the general ledger without detail

    bool isEmpty() const { return balances.isEmpty() && lines.isEmpty(); }
    // The name of an account in the chart; empty when it is not among `accounts`.
    QString accountName(const QString& num_1, const QString& num_2) const;

    QHash<QString, int> nameIndex; // num_1 + '\n' + num_2 -> index into accounts
};

// The range the run uses: trimmed codes; a detail bound without its general account dropped;
// both detail bounds dropped for the general ledgers.
AccountRange effectiveRange(LedgerKind kind, const AccountRange& typed);

core::Result<Ledger> computeLedger(LedgerStore& store, const shell::SessionContext& session,
                                   const LedgerRequest& request);

// The decimals of a run; nullopt after "金額小數位數必須為 0,1,2".
std::optional<int> ledgerDecimals(const QString& text, shell::Prompter& prompter);

struct LedgerRun {
    Ledger ledger;
    int decimals = 0;
};
// Checks the decimals, computes, and shows the run's messages; nullopt after one.
std::optional<LedgerRun> runLedger(LedgerStore& store, const shell::SessionContext& session,
                                   shell::Prompter& prompter, const QString& decimalsText,
                                   const LedgerRequest& request);

} // namespace books
