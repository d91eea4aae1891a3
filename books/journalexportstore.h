#pragma once
// journalexportstore.h: the statement of the plain-text journal export (journalexport.h).
//
// postings(): every ledger entry (AcACC) dated from..to whose voucher is not voided, with its
// account's name: notedate, notedef, noteno, noteseq, num_1, num_2, CName (empty when the
// account is gone from the chart), memo, DC, Moneys; in date, kind, number and line order, so
// a voucher's entries come together. Closing and carried-forward rows ("X") are included.
// accounts(): num_1, num_2, CName of every account that postings() names, in code order.
// Failures: the engine's error (ErrorCode::Sql) naming the statement.

#include <QSqlQuery>
#include <QString>

#include "core/result.h"

namespace db {
class Database;
}

namespace books {

class JournalExportStore {
public:
    explicit JournalExportStore(db::Database& company) : m_db(company) {}

    // `from` and `to` are yyyymmdd, both inclusive.
    core::Result<QSqlQuery> postings(const QString& from, const QString& to);
    core::Result<QSqlQuery> accounts(const QString& from, const QString& to);

private:
    db::Database& m_db;
};

} // namespace books
