#pragma once
// ledgerlines.h: the texts the ledgers print, line by line, in print order: what the printed
// layouts show in their cells and what the CSV export writes.
//
//   GeneralDetail: per general account its detail lines (general account, detail account,
//                  name, opening, debits, credits, balance), then "合  計  ：" with the
//                  general account's four sums
//   General:       per general account "num_1 000", name, four amounts; then "合   計：" with
//                  the debit and credit totals
//   Detail:        per line: account ("num_1 num_2"), date, number, line, memo, department,
//                  debit, credit, balance
// Amounts are in the chosen decimals; in the general ledgers a zero prints "0"; in the detail
// ledger an empty amount prints "0" on an entry line and blank on the opening, total and
// closing lines.

#include <QList>
#include <QString>
#include <QStringList>

#include "books/ledger.h"

namespace books {

struct PrintedTable {
    QStringList headings;
    QList<QStringList> lines;
};

// The four sums of each general account over the lines of the general ledger with detail
// accounts, in code order (Num_2 and CName empty).
QList<LedgerBalance> generalAccountTotals(const Ledger& ledger);

// A detail-ledger amount as printed: an empty one is "0" on an entry line (one with a voucher
// number) and blank otherwise.
QString ledgerLineAmount(const LedgerLine& line, const std::optional<core::Money>& amount,
                         int decimals);

PrintedTable ledgerPrintedTable(const Ledger& ledger, int decimals);

} // namespace books
