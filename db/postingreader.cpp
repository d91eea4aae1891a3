// postingreader.cpp: the reads of the month rows and the posted entries (contract in
// postingreader.h).
// Invariants:
//   (1) Every value is bound; a statement's text is fixed but for the filter conditions, each
//       chosen from the fixed fragments below.
//   (2) The texts run on SQLite and PostgreSQL: standard CASE, SUM and COALESCE, || and
//       substr, single-quoted literals.
//   (3) The entry scan (entryBalances) reads the covering index AcACC_ledger (num_1, num_2,
//       notedate, notedef, DC, Moneys) in account order: the engine groups as it reads and
//       never visits the table or sorts. It bounds no date (a date bound would steer the
//       engine to the date index, a table visit per entry and a sort); the range condition
//       seeks within the index.
//   (4) Without a closing Y is the NULL of a MAX over no row, and an empty text binds as NULL
//       too; the lower date bounds read it through COALESCE as '', before every date.
//   (5) A month range never holds period "00" by accident: "00" sorts before "01" of its own
//       year and after "12" of the year before, so a range of posting periods leaves it out
//       unless it starts at it.

#include "db/postingreader.h"

#include <QSqlError>
#include <QVariantMap>

#include "db/accountrangesql.h"
#include "db/database.h"

namespace db {

namespace {

// --- Month rows per account ---
const QString kTotalsDetail =
    QStringLiteral("SELECT b.num_0, c.num_1, c.num_2, SUM(c.Dmoney), SUM(c.Cmoney), b.CName FROM ");
const QString kTotalsGeneral =
    QStringLiteral("SELECT b.num_0, c.num_1, '000', SUM(c.Dmoney), SUM(c.Cmoney), b.CName FROM ");
const QString kCompanyRows = QStringLiteral("AcBLCE c");
const QString kDepartmentRows = QStringLiteral("AcDEPT c");
const QString kChartDetail = QStringLiteral(" JOIN AcSBJD b ON upper(b.num_1) = upper(c.num_1) "
                                            "AND upper(b.num_2) = upper(c.num_2) WHERE 1 = 1");
const QString kChartGeneral = QStringLiteral(
    " JOIN AcSBJD b ON upper(b.num_1) = upper(c.num_1) AND b.num_2 = '000' WHERE 1 = 1");
const QString kOfDepartment = QStringLiteral(" AND upper(c.deptno) = upper(:deptno)");
const QString kFromPeriod = QStringLiteral(" AND (c.Years || c.Months) >= :firstKey");
const QString kToPeriod = QStringLiteral(" AND (c.Years || c.Months) <= :lastKey");
const QString kBalanceSheetClasses = QStringLiteral(" AND substr(b.num_0, 1, 1) <= '3'");
const QString kTotalsDetailOrder = QStringLiteral(" GROUP BY b.num_0, c.num_1, c.num_2, b.CName "
                                                  "ORDER BY b.num_0, c.num_1, c.num_2");
const QString kTotalsGeneralOrder =
    QStringLiteral(" GROUP BY b.num_0, c.num_1, b.CName ORDER BY b.num_0, c.num_1");

const QString kOpeningRows =
    QStringLiteral("SELECT COUNT(*) FROM AcBLCE WHERE Years = :years AND Months = '00'");
const QString kPeriodNet =
    QStringLiteral("SELECT COALESCE(SUM(Cmoney), 0) - COALESCE(SUM(Dmoney), 0) FROM AcBLCE "
                   "WHERE upper(num_1) = upper(:num_1) AND upper(num_2) = upper(:num_2) "
                   "AND Years = :years AND Months = :months");

// --- Entries and calendar months ---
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
// One group per account, not per side, so the index order is the group order (3).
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

} // namespace

core::Money storedAmount(const QSqlQuery& q, int column) {
    return core::Money::fromStored(q.value(column).toDouble());
}

core::Status endOfRows(const QSqlQuery& q) {
    if (q.lastError().isValid())
        return core::makeError(core::ErrorCode::Sql, q.lastError().text());
    return {};
}

core::Result<QList<MonthTotal>> PostingReader::monthTotals(const MonthRowFilter& f) const {
    const bool general = f.level == AccountLevel::General;
    QString sql = (general ? kTotalsGeneral : kTotalsDetail) +
                  (f.deptno.isEmpty() ? kCompanyRows : kDepartmentRows) +
                  (general ? kChartGeneral : kChartDetail);
    QVariantMap binds;
    if (!f.deptno.isEmpty()) {
        sql += kOfDepartment;
        binds.insert(QStringLiteral("deptno"), f.deptno);
    }
    if (f.first) {
        sql += kFromPeriod;
        binds.insert(QStringLiteral("firstKey"), f.first->key());
    }
    if (f.last) {
        sql += kToPeriod;
        binds.insert(QStringLiteral("lastKey"), f.last->key());
    }
    if (f.balanceSheetOnly)
        sql += kBalanceSheetClasses;
    appendAccountRange(sql, binds, f.accounts, {}, QStringLiteral("c."));
    sql += general ? kTotalsGeneralOrder : kTotalsDetailOrder;
    auto q = m_db.exec(sql, binds);
    if (!q)
        return q.error().within(QStringLiteral("month totals"));
    QList<MonthTotal> totals;
    while (q->next())
        totals << MonthTotal{q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                             q->value(5).toString(), storedAmount(*q, 3),    storedAmount(*q, 4)};
    if (core::Status ended = endOfRows(*q); !ended)
        return ended.error().within(QStringLiteral("month totals"));
    return totals;
}

core::Result<int> PostingReader::openingRowCount(const QString& years) const {
    auto q = m_db.exec(kOpeningRows, {{QStringLiteral("years"), years}});
    if (!q)
        return q.error().within(QStringLiteral("opening rows"));
    return q->next() ? q->value(0).toInt() : 0;
}

core::Result<core::Money> PostingReader::periodNet(const QString& num_1, const QString& num_2,
                                                   const core::Period& period) const {
    auto q = m_db.exec(kPeriodNet, {{QStringLiteral("num_1"), num_1},
                                    {QStringLiteral("num_2"), num_2},
                                    {QStringLiteral("years"), period.years()},
                                    {QStringLiteral("months"), period.months()}});
    if (!q)
        return q.error().within(QStringLiteral("period net"));
    return q->next() ? storedAmount(*q, 0) : core::Money();
}

core::Result<QString> PostingReader::carryForwardDate(const QString& day) const {
    auto q = m_db.exec(kCarryForwardDate, {{QStringLiteral("DayS"), day}});
    if (!q)
        return q.error().within(QStringLiteral("carry-forward date"));
    return q->next() ? q->value(0).toString().trimmed() : QString();
}

core::Result<QSqlQuery> PostingReader::entryBalances(const core::AccountRange& range,
                                                     const QString& y, const QString& dayS,
                                                     const QString& dayE, bool byGeneral) const {
    QString sql = byGeneral ? kBalancesByGeneral : kBalancesByAccount;
    QVariantMap binds{{QStringLiteral("Day1"), y},
                      {QStringLiteral("Day2"), y},
                      {QStringLiteral("DayS1"), dayS},
                      {QStringLiteral("DayS2"), dayS},
                      {QStringLiteral("DayE"), dayE}};
    appendAccountRange(sql, binds, range);
    sql += byGeneral ? kBalancesByGeneralGroup : kBalancesByAccountGroup;
    auto q = m_db.exec(sql, binds);
    if (!q)
        return q.error().within(QStringLiteral("ledger balances"));
    return q;
}

core::Result<QSqlQuery> PostingReader::monthRowSums(const core::AccountRange& range,
                                                    const QString& ymFrom,
                                                    const QString& ymTo) const {
    QString sql = kMonthRowSums;
    QVariantMap binds{{QStringLiteral("YmFrom"), ymFrom}, {QStringLiteral("YmTo"), ymTo}};
    appendAccountRange(sql, binds, range);
    auto q = m_db.exec(sql + kMonthRowSumsGroup, binds);
    if (!q)
        return q.error().within(QStringLiteral("ledger month rows"));
    return q;
}

core::Result<QSqlQuery> PostingReader::entrySums(const core::AccountRange& range,
                                                 const QString& dayA, const QString& dayB) const {
    QString sql = kEntrySums;
    QVariantMap binds{{QStringLiteral("DayA"), dayA}, {QStringLiteral("DayB"), dayB}};
    appendAccountRange(sql, binds, range);
    auto q = m_db.exec(sql + kEntrySumsGroup, binds);
    if (!q)
        return q.error().within(QStringLiteral("ledger entry sums"));
    return q;
}

core::Result<QSqlQuery> PostingReader::closingRows(const core::AccountRange& range) const {
    QString sql = kClosingRows;
    QVariantMap binds;
    appendAccountRange(sql, binds, range);
    auto q = m_db.exec(sql, binds);
    if (!q)
        return q.error().within(QStringLiteral("ledger closing rows"));
    return q;
}

} // namespace db
