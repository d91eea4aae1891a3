#pragma once
// balancesheetcomparative.h: the comparative balance sheet: the balances at the end of two
// months side by side, each column from its own fiscal start, at general-ledger or
// sub-account level.
//
// Each column is a single balance sheet's column (balancesheet.h), profit line included, so
// both columns follow one rule: the profit account shows its own stored balance plus the
// year's profit of that column. Lines are the union of both columns' lines by account (and
// sub-account), in account order; a line missing from one column has no amount there.
// Class and group names come from AcSBJH by the class digit and the first two characters of
// the account number, as in the single statement.

#include <optional>

#include <QList>
#include <QMap>
#include <QString>

#include "statements/balancesheet.h"

namespace statements {

struct ComparativeLine {
    QString num_1;
    QString noteno; // sub-account; "000" at general level
    QString Num_p, Num_0;
    QString className, groupName, Cname;
    std::optional<core::Money> Lmoney;  // end of the comparison month
    std::optional<core::Money> ADmoney; // end of the chosen month
};

struct ComparativeTotals {
    core::Money compare;
    core::Money current;
};

struct ComparativeBalanceSheet {
    BalanceSheetLevel level = BalanceSheetLevel::General;
    BalanceSheetColumn compare; // D1
    BalanceSheetColumn current; // D2
    QList<ComparativeLine> lines;
    QMap<QString, ComparativeTotals> classTotals; // by Num_p
    QMap<QString, ComparativeTotals> groupTotals; // by Num_0
    ComparativeTotals liabilitiesAndEquity;       // lines not of class "1"
};

// Joins two columns computed with the same names and level.
ComparativeBalanceSheet joinComparative(BalanceSheetLevel level, const StatementNames& names,
                                        BalanceSheetColumn compare, BalanceSheetColumn current);

} // namespace statements
