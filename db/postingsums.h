#pragma once
// postingsums.h: what the general ledgers and the balance sheets need of each account over
// an interval of dates: the debit-positive opening sum, the period's debits and credits, and
// how many entries fell in the opening or the period (an account without any drops out).
// The rule is that of postingreader.h (closing rows of the carry-forward date Y and posted
// rows from Y up to the start; posted rows of the period); sums are per account, or per
// general account (num_2 empty) with `byGeneral`.
//
// Two computations give the same sums:
//   - fromEntries: one ordered read of every posted entry of the range (the definition);
//   - fromMonthRows: the calendar months that the opening and the period hold whole come
//     from the month rows (`AcBLCE`, periods "01" to "12", by acyear/acmonth; counts from
//     debtno + creditno), and only the rest from the entries: the partial months at the ends
//     of each interval, and every month of an account that holds a closing row ("X"), since
//     the closing's profit row is kept in the month rows of that month (and a later rebuild
//     may have taken it out again) while the ledger never counts closing rows as movement.
//     Periods "00" (openings written by closing) are never read; voided and deleted vouchers
//     are out of both sources alike. A date that is not a valid yyyymmdd falls back to
//     fromEntries.
// Both read within the account range of the request through the posting reader; failures
// are the engine's errors naming the read.

#include <QList>
#include <QString>

#include "core/accountrange.h"
#include "core/money.h"
#include "core/result.h"

namespace db {

class PostingReader;

struct AccountSums {
    QString num_1, num_2; // num_2 empty with byGeneral
    core::Money F, D, C;
    qint64 count = 0;
};

struct SumsRequest {
    core::AccountRange range;
    QString y; // carry-forward date; empty without a closing
    QString dayS, dayE;
    bool byGeneral = false;
};

core::Result<QList<AccountSums>> sumsFromEntries(const PostingReader& reader,
                                                 const SumsRequest& request);
core::Result<QList<AccountSums>> sumsFromMonthRows(const PostingReader& reader,
                                                   const SumsRequest& request);

} // namespace db
