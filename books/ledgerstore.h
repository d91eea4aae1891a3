#pragma once
// ledgerstore.h: the statements of the ledgers (分類帳) of their own: the accounts of an
// account range (core/accountrange.h) and the opening sums and entries of the detail ledger.
// The sums of the general ledgers are read through the posting reader it carries
// (db/postingreader.h, db/postingsums.h).
//
// Opening balance of an account: its rows that are closing rows (notedef "X") dated Y, or
// posted rows (any other notedef) dated Y <= date < start, where Y is the latest date of a
// "上期結轉" closing row on or before the start (empty: no closing yet, so every posted row
// before the start). Period: posted rows dated start..end. Closing rows never count as
// movement.
// Failures: the engine's error (ErrorCode::Sql) naming the statement.

#include <QSqlQuery>
#include <QString>

#include "core/accountrange.h"
#include "core/money.h"
#include "core/result.h"
#include "db/postingreader.h"

namespace books {

using AccountRange = core::AccountRange;

using db::endOfRows;
using db::storedAmount;

class LedgerStore {
public:
    explicit LedgerStore(db::Database& company) : m_db(company), m_postings(company) {}

    const db::PostingReader& postings() const { return m_postings; }

    // num_1, num_2, CName of the chart's accounts in the range, in code order; with
    // `generalOnly` only the general accounts' own rows (num_2 "000").
    core::Result<QSqlQuery> accounts(const AccountRange& range, bool generalOnly);
    // num_1, num_2, NoteDate, NoteNo, NoteSeq, Memo, DeptName, DC, Money1: per account first
    // its opening sums per side (NoteDate empty), then its posted entries of the period in
    // date, number and line order.
    core::Result<QSqlQuery> detailRows(const AccountRange& range, const QString& y,
                                       const QString& dayS, const QString& dayE);

private:
    db::Database& m_db;
    db::PostingReader m_postings;
};

} // namespace books
