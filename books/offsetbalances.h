#pragma once
// offsetbalances.h: the offset balances (對沖科目餘額表) of an account as at a day: its open
// items, each ledger entry with the later lines that offset it (AcCounter) and what is left
// of it.
//
// Entries: the account's (and with a sub-account only that one's) ledger entries that make
// its balance on the day, as the ledger counts them: the closing rows of the year's start Y
// (the latest "上期結轉" on or before the day) and the posted rows from Y to the day (every
// posted row up to the day when there was no closing yet).
// Links: the offset links dated on or before the day whose offset entry and offsetting line
// are both among the entries, on opposite sides. Each such link takes its amount off both
// ends, so the remainders (debit positive) add up to the balance exactly. A link with an end
// outside the entries (another account, before the year, after the day) takes nothing off:
// its entry stays open by its whole amount on this statement.
// Items: the entries with a remainder (with `includeSettled` every entry that something
// offsets as well), by sub-account, date, voucher and line.

#include <QList>
#include <QString>

#include "core/money.h"
#include "core/result.h"

namespace db {
class Database;
}

namespace books {

struct OffsetLine { // a later line offsetting an item
    QString notedate, notedef, noteno, noteseq;
    core::Money amount;
};

struct OffsetItem {
    QString num_2, notedate, notedef, noteno, noteseq, memo, deptno, DC;
    core::Money moneys;
    QList<OffsetLine> offsets;
    core::Money remainder; // debit positive

    bool isDebit() const;
};

struct OffsetBalances {
    QString num_1, num_2, name; // num_2 empty: every sub-account
    QString day;                // yyyymmdd
    QList<OffsetItem> items;
    core::Money balance; // Σ debit − Σ credit of the entries = Σ remainders
};

struct OffsetRequest {
    QString num_1, num_2; // num_2 empty: every sub-account of num_1
    QString day;          // yyyymmdd
    bool includeSettled = false;
};

// ErrorCode::NotFound when the chart has no such account.
core::Result<OffsetBalances> readOffsetBalances(db::Database& company,
                                                const OffsetRequest& request);

} // namespace books
