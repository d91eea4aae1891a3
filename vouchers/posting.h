#pragma once
// posting.h: turning a saved voucher into ledger entries (`AcACC`) and month totals (`AcBLCE`
// per account, `AcDEPT` per department and account), and taking a voucher's posting back.
//
// What one voucher writes (worked example: cash receipt 903150001 on 1111/000 with the lines
// 0001 "貸" 4111/000 300 and 0002 "貸" 7119/000 200, dated 2009-03-15, Year 1):
//   AcACC  4111/000 0001 "貸" 300;  7119/000 0002 "貸" 200;
//          1111/000 0003 "借" 500 (the cash entry: last line + 1, the first line's text,
//          department and project; only for "D" and "C")
//   AcBLCE 2009/"03": 4111/000 Cmoney +300 creditno +1; 7119/000 Cmoney +200 creditno +1;
//          1111/000 Dmoney +500 debtno +1 (a cash voucher counts once on its cash account)
//   AcDEPT per line with a department: the line's side only, no counts; never the cash entry.
// Periods come from ToAccountingPeriod (shell/accountingperiods.h); acyear/acmonth are the
// calendar year and month. A line whose side is neither "借" nor "貸" changes no amount or
// count; a missing row is still created for it, with zeros.
//
// Contract:
//   - Every function runs inside the caller's transaction (db/transaction.h) and writes
//     through VoucherStore; month rows change by delta statements only, so two workstations
//     posting to one row never lose each other's figures.
//   - Adding creates a missing month row (with CDate); subtracting passes over a missing row.
//     Rows are never deleted, also when they return to zero.
//   - Store failures come back unchanged; the caller rolls back.
// The voucher rules around posting (numbering, checks, modes): voucherservice.h.

#include <QHash>
#include <QString>

#include "core/money.h"
#include "core/result.h"
#include "vouchers/voucher.h"

namespace shell {
struct SessionContext;
}

namespace vouchers {

class VoucherStore;

// The amount of the cash side of a "D" voucher (sum of its "貸" lines) or a "C" voucher
// (sum of its "借" lines), the side the balance check equalises; zero for "T".
core::Money cashAmount(const Voucher& voucher);

class Posting {
public:
    // `stampDate` is WorkDateText of the operation: the entries' Cdate, the rows' CDate/Udate.
    Posting(VoucherStore& store, const shell::SessionContext& session, QString stampDate);

    // PostVoucher for a voucher whose lines are numbered and cleaned up: one entry per line
    // plus the cash entry, each line's figures into AcBLCE and AcDEPT, the cash amount into
    // the cash account's AcBLCE row. An entry's Acmoney is the line's, or, when `settled` is
    // given (a changed voucher), the sum of the links that settle that line's entry.
    core::Status post(const Voucher& voucher, const QHash<QString, core::Money>* settled = nullptr);

    // The before-edit rule of a change: subtracts the voucher's figures from the month rows
    // (lines, then the cash side); the entries stay.
    core::Status subtractTotals(const Voucher& voucher);
    // The month-row half of post(): adds the figures without writing entries.
    core::Status addTotals(const Voucher& voucher);

    // Removes the voucher's ledger entries (by kind and number).
    core::Status removeEntries(const Voucher& voucher);

    // UnpostVoucher for delete and void: false, with nothing changed, when another voucher
    // settled one of its lines; otherwise removes the entries, subtracts the figures,
    // releases the links its lines hold (the settled entries' Acmoney goes down by each
    // link's amount) and returns true.
    core::Result<bool> unpost(const Voucher& voucher);

private:
    class MonthChanges;
    core::Status collectAccount(MonthChanges& accounts, const QString& num_1, const QString& num_2,
                                const QString& notedate, const QString& side, core::Money amount,
                                int sign);
    core::Status collectTotals(const Voucher& voucher, int sign, MonthChanges& accounts,
                               MonthChanges& departments);
    core::Status changeTotals(const Voucher& voucher, int sign);
    core::Status releaseLinks(const Voucher& voucher);

    VoucherStore& m_store;
    const shell::SessionContext& m_session;
    QString m_stampDate;
};

} // namespace vouchers
