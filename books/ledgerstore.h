#pragma once
// ledgerstore.h: the statements of the ledgers (分類帳): the accounts of an account range, the
// carry-forward date, the opening and period sums per account in one ordered scan of the
// posted entries, and the opening sums and entries of the detail ledger.
//
// Account range (codes compare as text; a1, a2, b1, b2 = start general, start detail, end
// general, end detail account):
//   with a detail bound (a2 or b2):  start  a1 and a2: num_1 > a1 OR (num_1 = a1 AND num_2 >= a2)
//                                           a1 only:   num_1 >= a1
//                                    end    b1 and b2: num_1 < b1 OR (num_1 = b1 AND num_2 <= b2)
//                                           b1 only:   num_1 <= b1
//   without:                         num_1 BETWEEN a1 AND b1, num_1 >= a1, num_1 <= b1 or nothing
// A detail bound counts only beside its general account.
//
// Opening balance of an account: its rows that are closing rows (notedef "X") dated Y, or
// posted rows (any other notedef) dated Y <= date < start, where Y is the latest date of a
// "上期結轉" closing row on or before the start (empty: no closing yet, so every posted row
// before the start). Period: posted rows dated start..end. Closing rows never count as
// movement.
// Failures: the engine's error (ErrorCode::Sql) naming the statement.

#include <QSqlQuery>
#include <QString>

#include "core/money.h"
#include "core/result.h"

namespace db {
class Database;
}

namespace books {

struct AccountRange {
    QString a1, a2, b1, b2;

    bool hasDetailBound() const {
        return (!a1.isEmpty() && !a2.isEmpty()) || (!b1.isEmpty() && !b2.isEmpty());
    }
};

// Reading the statements' rows: a stored amount (to the ten-thousandth), and the engine's
// error after the last row, if it stopped on one.
core::Money storedAmount(const QSqlQuery& q, int column);
core::Status endOfRows(const QSqlQuery& q);

class LedgerStore {
public:
    explicit LedgerStore(db::Database& company) : m_db(company) {}

    // num_1, num_2, CName of the chart's accounts in the range, in code order; with
    // `generalOnly` only the general accounts' own rows (num_2 "000").
    core::Result<QSqlQuery> accounts(const AccountRange& range, bool generalOnly);
    // Y for a start date (yyyymmdd); empty when there is no closing on or before it.
    core::Result<QString> carryForwardDate(const QString& dayS);
    // One scan: num_1, num_2 (empty with `byGeneral`), the debit-positive opening sum, the
    // period's debits, the period's credits, and the count of rows that fell in the opening or
    // the period, per account (per general account with `byGeneral`), in code order.
    core::Result<QSqlQuery> balances(const AccountRange& range, const QString& y,
                                     const QString& dayS, const QString& dayE, bool byGeneral);
    // The pieces of the same sums (ledgersums.h):
    //   monthRowSums: num_1, num_2, calendar month (yyyymm), debits, credits and the count of
    //     entries of the month rows of periods "01".."12" from month `ymFrom` (empty: no
    //     bound) to `ymTo`, per account and month;
    //   entrySums: num_1, num_2, debits, credits (any side but "借") and count of the posted
    //     entries dated dayA..dayB, per account;
    //   closingRows: num_1, num_2, notedate, DC, Moneys of every closing row ("X").
    core::Result<QSqlQuery> monthRowSums(const AccountRange& range, const QString& ymFrom,
                                         const QString& ymTo);
    core::Result<QSqlQuery> entrySums(const AccountRange& range, const QString& dayA,
                                      const QString& dayB);
    core::Result<QSqlQuery> closingRows(const AccountRange& range);
    // num_1, num_2, NoteDate, NoteNo, NoteSeq, Memo, DeptName, DC, Money1: per account first
    // its opening sums per side (NoteDate empty), then its posted entries of the period in
    // date, number and line order.
    core::Result<QSqlQuery> detailRows(const AccountRange& range, const QString& y,
                                       const QString& dayS, const QString& dayE);

private:
    db::Database& m_db;
};

} // namespace books
