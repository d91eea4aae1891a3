// cashbookstore.cpp: the SQL of the cash book (contract in cashbookstore.h).
// Invariant: (1) header and lines are joined on the whole voucher key (kind and number), so
// vouchers of two kinds that share a number never mix their lines. (2) An account held twice
// in the chart (two groups, or codes differing only in case) names its line by the first row
// in key order, on every engine.

#include "books/cashbookstore.h"

#include <QVariantMap>

#include "db/database.h"

namespace books {

namespace {

constexpr auto kCashLines =
    "SELECT h.notedef, h.noteno, h.notedate, d.noteseq, d.num_1, d.num_2, d.memo, d.deptno, "
    "d.DC, d.Moneys, d.prjno, "
    "COALESCE((SELECT s.CName FROM AcSBJD s WHERE upper(s.num_1) = upper(d.num_1) "
    "AND upper(s.num_2) = upper(d.num_2) ORDER BY s.num_0, s.num_1, s.num_2 LIMIT 1), '') "
    "AS DCName "
    "FROM AcNOTH h JOIN AcNOTD d ON d.notedef = h.notedef AND d.noteno = h.noteno ";

constexpr auto kOnCashAccount =
    " AND COALESCE(h.outcode, 0) = 0 "
    "AND ((upper(h.num_1) = upper(:dnum1) AND upper(h.num_2) = upper(:dnum2)) "
    "OR (upper(h.num_1) = upper(:cnum1) AND upper(h.num_2) = upper(:cnum2)) "
    "OR (upper(d.num_1) = upper(:dnum1) AND upper(d.num_2) = upper(:dnum2)) "
    "OR (upper(d.num_1) = upper(:cnum1) AND upper(d.num_2) = upper(:cnum2))) "
    "ORDER BY h.notedate, h.noteno, d.noteseq";

const QString kPeriodLines = QLatin1String(kCashLines) +
                             QLatin1String("WHERE h.notedate >= :start AND h.notedate <= :end") +
                             QLatin1String(kOnCashAccount);
const QString kEarlierLines = QLatin1String(kCashLines) +
                              QLatin1String("WHERE h.notedate < :start") +
                              QLatin1String(kOnCashAccount);

QVariantMap cashBinds(const CashAccounts& cash) {
    return {{QStringLiteral("dnum1"), cash.dnum1},
            {QStringLiteral("dnum2"), cash.dnum2},
            {QStringLiteral("cnum1"), cash.cnum1},
            {QStringLiteral("cnum2"), cash.cnum2}};
}

} // namespace

core::Result<QSqlQuery> CashBookStore::periodLines(const CashAccounts& cash, const QString& start,
                                                   const QString& end) const {
    QVariantMap binds = cashBinds(cash);
    binds.insert(QStringLiteral("start"), start);
    binds.insert(QStringLiteral("end"), end);
    return m_db.exec(kPeriodLines, binds);
}

core::Result<QSqlQuery> CashBookStore::earlierLines(const CashAccounts& cash,
                                                    const QString& start) const {
    QVariantMap binds = cashBinds(cash);
    binds.insert(QStringLiteral("start"), start);
    return m_db.exec(kEarlierLines, binds);
}

} // namespace books
