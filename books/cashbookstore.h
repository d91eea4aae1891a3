#pragma once
// cashbookstore.h: the statements of the cash book: the voucher lines that move one of the two
// cash accounts of the parameters, in a date range or before a date, voided vouchers left out.
// Each row: notedef, noteno, notedate (of the header), noteseq, num_1, num_2, memo, deptno, DC,
// Moneys, prjno of the line, and DCName, the name of the line's account ('' when missing).
// Rows come in date, voucher number and line order. Codes compare without regard to case.
// Failures: the engine's error (ErrorCode::Sql, Busy).

#include <QSqlQuery>
#include <QString>

#include "core/result.h"

namespace db {
class Database;
}

namespace books {

struct CashAccounts {
    QString dnum1, dnum2; // cash account of receipt vouchers
    QString cnum1, cnum2; // cash account of payment vouchers
};

class CashBookStore {
public:
    explicit CashBookStore(db::Database& company) : m_db(company) {}

    // qryCash: lines dated start..end (yyyymmdd, both included).
    core::Result<QSqlQuery> periodLines(const CashAccounts& cash, const QString& start,
                                        const QString& end) const;
    // qryCash1: lines dated before `start`.
    core::Result<QSqlQuery> earlierLines(const CashAccounts& cash, const QString& start) const;

private:
    db::Database& m_db;
};

} // namespace books
