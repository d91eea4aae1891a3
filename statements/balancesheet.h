#pragma once
// balancesheet.h: the balance sheet's figures at the end of a month, at general-ledger or
// sub-account level, defined by the posted entries (balancesheetstore.h).
//
//   fiscal start  the latest carried-forward entry ("999" / "上期結轉") on or before the
//                 report date; without one every entry from the beginning counts
//   balances      per account (general level: all its sub-accounts together, shown as "000")
//                 or per sub-account: debits minus credits for class "1", credits minus
//                 debits for the others; lines that net to zero still print
//   profit P      credits minus debits of every account from "4" upward in the same range
//   profit line   the current-period profit account (AcParam BE; at sub-account level its
//                 sub-account BEnum2) shows its own stored balance plus P, a line of its own
//                 when it has no entries. Its stored balance leaves out the closing's year-end
//                 profit entry ("999" / "本期損益"), which is P itself; so assets equal
//                 liabilities plus equity whenever the entries of the range balance, direct
//                 postings to the profit account included.
//   totals        per class (first character) and group (first two characters) of the
//                 account number; the closing total is classes "2" and "3" together
//
// Worked example (no closing): 借 1113/001 1000 / 貸 4111/000 1000 and 借 1113/001 500 /
// 貸 3353/000 500 in May, BE 3353/000: assets 1,500; 3353/000 shows 500 + 1,000 = 1,500.
//
// Two computations give the same figures (BalanceSource): the definition reads every entry
// of the range; the month rows take the whole months from AcBLCE and the rest from the
// entries (db/postingsums.h): the fiscal start itself, the closing's opening rows of that day,
// any partial month (a fiscal start that is no first of a month), and the months of an
// account that hold a closing row, which keeps the closing's profit entry out. Lines are the
// accounts with entries in the range (a month row whose entries were all deleted is none).
//
// The same columns serve the comparative balance sheet (balancesheetcomparative.h).

#include <optional>

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include "core/money.h"
#include "core/result.h"

namespace shell {
struct CompanySettings;
}

namespace statements {

class BalanceSheetStore;

enum class BalanceSheetLevel { General, Detail };

// One statement line (a row of the work table rpBE1).
struct BalanceSheetLine {
    QString Num_1;
    QString Num_2; // "000" at general level
    QString Num_p; // first character of Num_1: the class
    QString Num_0; // first two characters of Num_1: the group
    QString CName; // AcSBJD name, empty when the account has none
    core::Money Moneys;
};

// AcSBJD and AcSBJH names, read once per run.
struct StatementNames {
    QHash<QString, QString> accounts; // BalanceSheetStore::accountKey -> CName
    QHash<QString, QString> groups;   // num_0 -> CName (trimmed)

    static core::Result<StatementNames> read(const BalanceSheetStore& store);
    QString account(const QString& num_1, const QString& num_2) const;
    // The name of a class digit or group code; empty when AcSBJH has no such row.
    QString group(const QString& num_0) const { return groups.value(num_0); }
    bool hasGroup(const QString& num_0) const { return groups.contains(num_0); }
};

// The lines of one report date.
struct BalanceSheetColumn {
    QString day1; // fiscal start, empty without a closing
    QString day2; // report date
    core::Money profit;
    bool hasEntries = false;       // the range had balance-sheet entries (before the profit line)
    QList<BalanceSheetLine> lines; // by Num_1, Num_2
};

enum class BalanceSource { MonthRows, Entries };

core::Result<BalanceSheetColumn>
balanceSheetColumn(const BalanceSheetStore& store, const shell::CompanySettings& settings,
                   const StatementNames& names, BalanceSheetLevel level, const QString& day2,
                   BalanceSource source = BalanceSource::MonthRows);

struct BalanceSheet {
    BalanceSheetLevel level = BalanceSheetLevel::General;
    BalanceSheetColumn column;
    StatementNames names;
    QMap<QString, core::Money> classTotals; // by Num_p
    QMap<QString, core::Money> groupTotals; // by Num_0
    core::Money closingTotal;               // classes "2" and "3"
    QString closingCaption;
};

// The caption of the liabilities-and-equity total by the names of classes "2" and "3".
QString closingTotalCaption(const StatementNames& names);

// The whole statement at the end of `day2` (yyyymmdd).
core::Result<BalanceSheet> buildBalanceSheet(const BalanceSheetStore& store,
                                             const shell::CompanySettings& settings,
                                             BalanceSheetLevel level, const QString& day2,
                                             BalanceSource source = BalanceSource::MonthRows);

// The last day of a stored month (yyyymm) as yyyymmdd; empty for no valid month.
QString monthEnd(const QString& yyyymm);

} // namespace statements
