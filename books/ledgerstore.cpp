// ledgerstore.cpp: the ledgers' statements (contract in ledgerstore.h).
// Invariants:
//   (1) Every value is bound; a statement's text is fixed but for the range condition
//       (db/accountrangesql.h).
//   (2) The texts run on SQLite and PostgreSQL: standard CASE, SUM and COALESCE, single-quoted
//       literals.
//   (3) The detail ledger reads an account's rows through the entries' key (num_1, num_2,
//       notedate, ...).
//   (4) Without a closing Y is the NULL of a MAX over no row, and an empty text binds as NULL
//       too; the lower date bounds read it through COALESCE as '', before every date.

#include "books/ledgerstore.h"

#include <QSqlError>
#include <QVariantMap>

#include "db/accountrangesql.h"
#include "db/database.h"

namespace books {

namespace {

const QString kAccounts = QStringLiteral("SELECT num_1, num_2, CName FROM AcSBJD WHERE 1 = 1");
const QString kGeneralAccounts =
    QStringLiteral("SELECT num_1, num_2, CName FROM AcSBJD WHERE num_2 = '000'");
const QString kAccountsOrder = QStringLiteral(" ORDER BY num_1, num_2");

// The opening part's literal columns sort before every entry of the account.
const QString kDetailOpening = QStringLiteral(
    "SELECT num_1 AS Num_1, num_2 AS Num_2, '' AS NoteDate, '' AS NoteNo, '' AS NoteSeq, "
    "'期初金額' AS Memo, '' AS DeptName, DC, SUM(Moneys) AS Money1 FROM AcACC "
    "WHERE ((notedef = 'X' AND notedate = :DayX1) "
    "OR (notedef <> 'X' AND notedate >= COALESCE(:DayX2, '') AND notedate < :DayS1))");
const QString kDetailOpeningGroup = QStringLiteral(" GROUP BY num_1, num_2, DC");
const QString kDetailEntries = QStringLiteral(
    "SELECT num_1, num_2, notedate, noteno, noteseq, memo, "
    "(SELECT p.DeptName FROM Depart p WHERE p.Deptno = AcACC.deptno), DC, Moneys FROM AcACC "
    "WHERE notedate >= :DayS2 AND notedate <= :DayE2 AND notedef <> 'X'");
const QString kDetailOrder = QStringLiteral(" ORDER BY Num_1, Num_2, NoteDate, NoteNo, NoteSeq");

} // namespace

core::Result<QSqlQuery> LedgerStore::accounts(const AccountRange& range, bool generalOnly) {
    QString sql = generalOnly ? kGeneralAccounts : kAccounts;
    QVariantMap binds;
    db::appendAccountRange(sql, binds, range);
    sql += kAccountsOrder;
    auto q = m_db.exec(sql, binds);
    if (!q)
        return q.error().within(QStringLiteral("ledger accounts"));
    return q;
}

core::Result<QSqlQuery> LedgerStore::detailRows(const AccountRange& range, const QString& y,
                                                const QString& dayS, const QString& dayE) {
    QString sql = kDetailOpening;
    QVariantMap binds{{QStringLiteral("DayX1"), y},
                      {QStringLiteral("DayX2"), y},
                      {QStringLiteral("DayS1"), dayS},
                      {QStringLiteral("DayS2"), dayS},
                      {QStringLiteral("DayE2"), dayE}};
    db::appendAccountRange(sql, binds, range, QStringLiteral("A"));
    sql += kDetailOpeningGroup + QStringLiteral(" UNION ALL ") + kDetailEntries;
    db::appendAccountRange(sql, binds, range, QStringLiteral("B"));
    sql += kDetailOrder;
    auto q = m_db.exec(sql, binds);
    if (!q)
        return q.error().within(QStringLiteral("detail ledger rows"));
    return q;
}

} // namespace books
