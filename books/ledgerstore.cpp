// ledgerstore.cpp: the ledgers' statements (contract in ledgerstore.h).
// Invariants:
//   (1) Every value is bound; a statement's text is fixed but for the range condition, which
//       is chosen from the fixed fragments below.
//   (2) The texts run on SQLite and PostgreSQL: standard CASE, SUM and COALESCE, single-quoted
//       literals.
//   (4) An empty Y reaches the engine as NULL (the driver binds an empty text so); the lower
//       date bounds read it through COALESCE as '', before every date.
//   (3) The general ledgers read the posted entries once, in the order of the entries' key
//       (num_1, num_2, ...), which also serves the range condition; the detail ledger reads
//       an account's rows through the same key.

#include "books/ledgerstore.h"

#include <QVariantMap>

#include "db/database.h"

namespace books {

namespace {

const QString kAccounts = QStringLiteral("SELECT num_1, num_2, CName FROM AcSBJD WHERE 1 = 1");
const QString kGeneralAccounts =
    QStringLiteral("SELECT num_1, num_2, CName FROM AcSBJD WHERE num_2 = '000'");
const QString kAccountsOrder = QStringLiteral(" ORDER BY num_1, num_2");

const QString kCarryForwardDate =
    QStringLiteral("SELECT MAX(notedate) FROM AcACC WHERE notedef = 'X' AND memo = '上期結轉' "
                   "AND notedate <= :DayS");

// Opening: closing rows of Y, posted rows from Y up to the start. Period: posted rows of
// start..end. The WHERE keeps the scan to the dates either can take.
const QString kOpeningCase =
    QStringLiteral("((notedef = 'X' AND notedate = :Day1) OR "
                   "(notedef <> 'X' AND notedate >= COALESCE(:Day2, '') AND notedate < :DayS1))");
const QString kPeriodCase =
    QStringLiteral("(notedef <> 'X' AND notedate >= :DayS2 AND notedate <= :DayE)");
const QString kBalancesByAccount =
    QStringLiteral("SELECT num_1, num_2, DC, SUM(CASE WHEN ") + kOpeningCase +
    QStringLiteral(" THEN Moneys ELSE 0 END), SUM(CASE WHEN ") + kPeriodCase +
    QStringLiteral(" THEN Moneys ELSE 0 END), SUM(CASE WHEN ") + kOpeningCase +
    QStringLiteral(" OR ") + kPeriodCase +
    QStringLiteral(" THEN 1 ELSE 0 END) FROM AcACC WHERE notedate >= COALESCE(:Low, '') AND "
                   "notedate <= :High");
const QString kBalancesByAccountGroup =
    QStringLiteral(" GROUP BY num_1, num_2, DC ORDER BY num_1, num_2, DC");
const QString kBalancesByGeneral =
    QStringLiteral("SELECT num_1, '', DC, SUM(CASE WHEN ") + kOpeningCase +
    QStringLiteral(" THEN Moneys ELSE 0 END), SUM(CASE WHEN ") + kPeriodCase +
    QStringLiteral(" THEN Moneys ELSE 0 END), SUM(CASE WHEN ") + kOpeningCase +
    QStringLiteral(" OR ") + kPeriodCase +
    QStringLiteral(" THEN 1 ELSE 0 END) FROM AcACC WHERE notedate >= COALESCE(:Low, '') AND "
                   "notedate <= :High");
const QString kBalancesByGeneralGroup = QStringLiteral(" GROUP BY num_1, DC ORDER BY num_1, DC");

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

// Range condition fragments; "@" stands for the parameter-name suffix.
const QString kStartDetail =
    QStringLiteral(" AND (num_1 > :Num@1a OR (num_1 = :Num@1b AND num_2 >= :Num@2a))");
const QString kStartGeneral = QStringLiteral(" AND (num_1 >= :Num@1a)");
const QString kEndDetail =
    QStringLiteral(" AND (num_1 < :Num@1c OR (num_1 = :Num@1d AND num_2 <= :Num@2b))");
const QString kEndGeneral = QStringLiteral(" AND (num_1 <= :Num@1c)");
const QString kBetween = QStringLiteral(" AND (num_1 BETWEEN :Num@1a AND :Num@1b)");
const QString kFromOnly = QStringLiteral(" AND (num_1 >= :Num@1a)");
const QString kToOnly = QStringLiteral(" AND (num_1 <= :Num@1b)");

// Appends the range condition to `sql` and its values to `binds`.
void appendRange(QString& query, QVariantMap& binds, const AccountRange& r, const QString& suffix) {
    QString sql;
    auto bind = [&](const char* name, const QString& value) {
        binds.insert(QStringLiteral("Num") + suffix + QLatin1String(name), value);
    };
    if (r.hasDetailBound()) {
        if (!r.a1.isEmpty() && !r.a2.isEmpty()) {
            sql += kStartDetail;
            bind("1a", r.a1), bind("1b", r.a1), bind("2a", r.a2);
        } else if (!r.a1.isEmpty()) {
            sql += kStartGeneral;
            bind("1a", r.a1);
        }
        if (!r.b1.isEmpty() && !r.b2.isEmpty()) {
            sql += kEndDetail;
            bind("1c", r.b1), bind("1d", r.b1), bind("2b", r.b2);
        } else if (!r.b1.isEmpty()) {
            sql += kEndGeneral;
            bind("1c", r.b1);
        }
        query += sql.replace(u'@', suffix);
        return;
    }
    if (!r.a1.isEmpty() && !r.b1.isEmpty()) {
        sql += kBetween;
        bind("1a", r.a1), bind("1b", r.b1);
    } else if (!r.a1.isEmpty()) {
        sql += kFromOnly;
        bind("1a", r.a1);
    } else if (!r.b1.isEmpty()) {
        sql += kToOnly;
        bind("1b", r.b1);
    }
    query += sql.replace(u'@', suffix);
}

} // namespace

core::Result<QSqlQuery> LedgerStore::accounts(const AccountRange& range, bool generalOnly) {
    QString sql = generalOnly ? kGeneralAccounts : kAccounts;
    QVariantMap binds;
    appendRange(sql, binds, range, {});
    sql += kAccountsOrder;
    auto q = m_db.exec(sql, binds);
    if (!q)
        return q.error().within(QStringLiteral("ledger accounts"));
    return q;
}

core::Result<QString> LedgerStore::carryForwardDate(const QString& dayS) {
    auto q = m_db.exec(kCarryForwardDate, {{QStringLiteral("DayS"), dayS}});
    if (!q)
        return q.error().within(QStringLiteral("carry-forward date"));
    return q->next() ? q->value(0).toString().trimmed() : QString();
}

core::Result<QSqlQuery> LedgerStore::balances(const AccountRange& range, const QString& y,
                                              const QString& dayS, const QString& dayE,
                                              bool byGeneral) {
    QString sql = byGeneral ? kBalancesByGeneral : kBalancesByAccount;
    QVariantMap binds{{QStringLiteral("Day1"), y},
                      {QStringLiteral("Day2"), y},
                      {QStringLiteral("DayS1"), dayS},
                      {QStringLiteral("DayS2"), dayS},
                      {QStringLiteral("DayE"), dayE},
                      {QStringLiteral("Low"), y},
                      {QStringLiteral("High"), qMax(dayS, dayE)}};
    appendRange(sql, binds, range, {});
    sql += byGeneral ? kBalancesByGeneralGroup : kBalancesByAccountGroup;
    auto q = m_db.exec(sql, binds);
    if (!q)
        return q.error().within(QStringLiteral("ledger balances"));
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
    appendRange(sql, binds, range, QStringLiteral("A"));
    sql += kDetailOpeningGroup + QStringLiteral(" UNION ALL ") + kDetailEntries;
    appendRange(sql, binds, range, QStringLiteral("B"));
    sql += kDetailOrder;
    auto q = m_db.exec(sql, binds);
    if (!q)
        return q.error().within(QStringLiteral("detail ledger rows"));
    return q;
}

} // namespace books
