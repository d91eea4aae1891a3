// ledgerstore.cpp: the ledgers' statements (contract in ledgerstore.h).
// Invariants:
//   (1) Every value is bound; a statement's text is fixed but for the range condition, which
//       is chosen from the fixed fragments below.
//   (2) The texts run on SQLite and PostgreSQL: standard CASE, SUM and COALESCE, single-quoted
//       literals.
//   (3) The general ledgers read the posted entries once, in account order, from the
//       covering index AcACC_ledger (num_1, num_2, notedate, notedef, DC, Moneys): the engine
//       groups as it reads and never visits the table or sorts. The statement bounds no date
//       (a date bound would steer the engine to the date index, a table visit per entry and a
//       sort); the range condition seeks within the index. The detail ledger reads an
//       account's rows through the entries' key (num_1, num_2, notedate, ...).
//   (4) Without a closing Y is the NULL of a MAX over no row, and an empty text binds as NULL
//       too; the lower date bounds read it through COALESCE as '', before every date.

#include "books/ledgerstore.h"

#include <QSqlError>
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
// start..end.
const QString kOpeningCase =
    QStringLiteral("((notedef = 'X' AND notedate = :Day1) OR "
                   "(notedef <> 'X' AND notedate >= COALESCE(:Day2, '') AND notedate < :DayS1))");
const QString kPeriodCase =
    QStringLiteral("(notedef <> 'X' AND notedate >= :DayS2 AND notedate <= :DayE)");
// Per account: the debit-positive opening sum, the period's debits and credits, and the count
// of rows that fell in either (invariant 3). One group per account, not per side, so the
// index order is the group order.
const QString kBalanceColumns =
    QStringLiteral(" SUM(CASE WHEN ") + kOpeningCase +
    QStringLiteral(" THEN CASE WHEN DC = '借' THEN Moneys ELSE -Moneys END ELSE 0 END), "
                   "SUM(CASE WHEN DC = '借' AND ") +
    kPeriodCase + QStringLiteral(" THEN Moneys ELSE 0 END), SUM(CASE WHEN DC <> '借' AND ") +
    kPeriodCase + QStringLiteral(" THEN Moneys ELSE 0 END), SUM(CASE WHEN ") + kOpeningCase +
    QStringLiteral(" OR ") + kPeriodCase +
    QStringLiteral(" THEN 1 ELSE 0 END) FROM AcACC WHERE 1 = 1");
const QString kBalancesByAccount = QStringLiteral("SELECT num_1, num_2,") + kBalanceColumns;
const QString kBalancesByAccountGroup =
    QStringLiteral(" GROUP BY num_1, num_2 ORDER BY num_1, num_2");
const QString kBalancesByGeneral = QStringLiteral("SELECT num_1, '',") + kBalanceColumns;
const QString kBalancesByGeneralGroup = QStringLiteral(" GROUP BY num_1 ORDER BY num_1");

// Month rows of the posting periods; a closing's openings (period "00") are not movement.
const QString kMonthRowSums = QStringLiteral(
    "SELECT num_1, num_2, acyear || acmonth, SUM(Dmoney), SUM(Cmoney), SUM(debtno + creditno) "
    "FROM AcBLCE WHERE Months <> '00' AND acyear || acmonth >= COALESCE(:YmFrom, '') "
    "AND acyear || acmonth <= :YmTo");
const QString kMonthRowSumsGroup = QStringLiteral(" GROUP BY num_1, num_2, acyear, acmonth");
const QString kEntrySums =
    QStringLiteral("SELECT num_1, num_2, SUM(CASE WHEN DC = '借' THEN Moneys ELSE 0 END), "
                   "SUM(CASE WHEN DC <> '借' THEN Moneys ELSE 0 END), COUNT(*) FROM AcACC "
                   "WHERE notedef <> 'X' AND notedate >= :DayA AND notedate <= :DayB");
const QString kEntrySumsGroup = QStringLiteral(" GROUP BY num_1, num_2");
// The kind's index (AcACC_voucher) finds the few closing rows.
const QString kClosingRows =
    QStringLiteral("SELECT num_1, num_2, notedate, DC, Moneys FROM AcACC WHERE notedef = 'X'");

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

core::Money storedAmount(const QSqlQuery& q, int column) {
    return core::Money::fromStored(q.value(column).toDouble());
}

core::Status endOfRows(const QSqlQuery& q) {
    if (q.lastError().isValid())
        return core::makeError(core::ErrorCode::Sql, q.lastError().text());
    return {};
}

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
                      {QStringLiteral("DayE"), dayE}};
    appendRange(sql, binds, range, {});
    sql += byGeneral ? kBalancesByGeneralGroup : kBalancesByAccountGroup;
    auto q = m_db.exec(sql, binds);
    if (!q)
        return q.error().within(QStringLiteral("ledger balances"));
    return q;
}

core::Result<QSqlQuery> LedgerStore::monthRowSums(const AccountRange& range, const QString& ymFrom,
                                                  const QString& ymTo) {
    QString sql = kMonthRowSums;
    QVariantMap binds{{QStringLiteral("YmFrom"), ymFrom}, {QStringLiteral("YmTo"), ymTo}};
    appendRange(sql, binds, range, {});
    auto q = m_db.exec(sql + kMonthRowSumsGroup, binds);
    if (!q)
        return q.error().within(QStringLiteral("ledger month rows"));
    return q;
}

core::Result<QSqlQuery> LedgerStore::entrySums(const AccountRange& range, const QString& dayA,
                                               const QString& dayB) {
    QString sql = kEntrySums;
    QVariantMap binds{{QStringLiteral("DayA"), dayA}, {QStringLiteral("DayB"), dayB}};
    appendRange(sql, binds, range, {});
    auto q = m_db.exec(sql + kEntrySumsGroup, binds);
    if (!q)
        return q.error().within(QStringLiteral("ledger entry sums"));
    return q;
}

core::Result<QSqlQuery> LedgerStore::closingRows(const AccountRange& range) {
    QString sql = kClosingRows;
    QVariantMap binds;
    appendRange(sql, binds, range, {});
    auto q = m_db.exec(sql, binds);
    if (!q)
        return q.error().within(QStringLiteral("ledger closing rows"));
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
