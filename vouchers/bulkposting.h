#pragma once
// bulkposting.h: the posting of every valid voucher of a date range at once, by set
// statements, for the ledger rebuild. It gives what Posting (posting.h) gives when each voucher
// is posted in turn, in date, kind and number order, with the voucher's last stamp (Udate,
// else Cdate) as the posting date:
//   - entries: one per line (the line's account, date, side, text, department, project and
//     Acmoney) and the cash entry of a "D" or "C" voucher with lines (the header's account and
//     date, line number one above the last line's, the first line's text, department and
//     project, the other side's sum); Cdate the voucher's stamp, no other stamps;
//   - month figures per account and per department and account, keyed by accounting period
//     (ToAccountingPeriod of the line's or, for the cash side, the header's calendar month): a
//     side's amounts and counts, the cash voucher counted once on its cash account, department
//     rows for lines with a department only, no counts;
//   - for a row that posting would have had to create: the stamp of the first voucher that
//     touches it (its CDate) and of the last one (its Udate, when more than one line or cash
//     side touched it). Looked up only for such rows.
// Amounts are summed in ten-thousandths, so a total is the exact sum of the Money amounts
// (posting's running double sum can differ from it in its last bits, never in 1/10000).
// Keys compare without regard to case, as posting's look-ups do; a row takes the spelling of
// its first voucher.
//
// Contract:
//   - Runs inside the caller's transaction; every value is bound; the statements are portable
//     SQL (standard joins, CASE, SUM, substr, ||, ROUND of one argument, NULLIF).
//   - Failures are the engine's errors naming the statement.

#include <utility>

#include <QHash>
#include <QList>
#include <QString>

#include "core/result.h"
#include "vouchers/voucherstore.h"

namespace db {
class Database;
}
namespace shell {
struct SessionContext;
}

namespace vouchers {

// What posting would leave in one month row after the range's vouchers.
struct MonthTotal {
    MonthRowKey key; // deptno set for department rows only
    MonthDelta figures;
    // The first and the last voucher touching the row, as notedate + notedef + noteno (the
    // posting order), and how many lines and cash sides touched it.
    QString firstVoucher, lastVoucher;
    int touches = 0;
};

struct MonthTotalSets {
    QList<MonthTotal> accounts;    // AcBLCE
    QList<MonthTotal> departments; // AcDEPT
};

class BulkPosting {
public:
    BulkPosting(db::Database& company, const shell::SessionContext& session);

    // Inserts the entries of every valid voucher dated day1..day2 (yyyymmdd); the range's
    // old entries must be gone.
    core::Status insertEntries(const QString& day1, const QString& day2);

    // The rows of the calendar months of day1..day2 (whole months expected) from the valid
    // vouchers dated in them, ordered by key; lines dated outside those months are left out.
    core::Result<MonthTotalSets> monthTotals(const QString& day1, const QString& day2);

    // CDate and Udate of a row that posting had to create: the first voucher's stamp, and the
    // last one's when the row was touched more than once.
    core::Result<std::pair<QString, QString>> createdRowStamps(const MonthTotal& total);

private:
    core::Result<QString> stampOf(const QString& voucher);

    db::Database& m_db;
    const shell::SessionContext& m_session;
    QHash<QString, QString> m_stamps;
};

// The key of a month row as posting matches it: fields upper-cased, joined by '\t' (deptno
// first, empty for account rows).
QString monthRowMatchKey(const QString& deptno, const QString& num_1, const QString& num_2,
                         const QString& years, const QString& months);

} // namespace vouchers
