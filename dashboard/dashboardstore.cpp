// dashboardstore.cpp: the SQL of the dashboard (contract in dashboardstore.h).
// Invariant: (1) every read is one statement over the month rows or the chart of accounts,
// so the dashboard's cost follows the number of accounts and months, not of entries.

#include "dashboard/dashboardstore.h"

#include <QSqlQuery>
#include <QVariant>

#include "db/database.h"

namespace dashboard {

namespace {

// The month key is Years and Months joined as text, so both bounds compare as strings and both
// ends are included. The inner join matches codes with upper() on both sides, so a case difference
// still joins, and it takes num_0 from AcSBJD rather than from the month row.
const QString kMovements =
    QStringLiteral("SELECT (c.Years || c.Months) AS monthkey, b.num_0, c.num_1, c.num_2, "
                   "SUM(c.Dmoney), SUM(c.Cmoney) "
                   "FROM AcBLCE c JOIN AcSBJD b ON upper(b.num_1) = upper(c.num_1) "
                   "AND upper(b.num_2) = upper(c.num_2) "
                   "WHERE (c.Years || c.Months) >= :fromKey AND (c.Years || c.Months) <= :toKey "
                   "GROUP BY c.Years, c.Months, b.num_0, c.num_1, c.num_2 "
                   "ORDER BY c.Years, c.Months, c.num_1, c.num_2");

// The upper bound is excluded. An empty fromKey admits every key, because every string compares >=
// ''. The substr test keeps accounts whose first character sorts at or below '3' as text, for
// example "1113" and "3110" but not "4111".
const QString kBalancesBefore =
    QStringLiteral("SELECT b.num_0, c.num_1, c.num_2, SUM(c.Dmoney), SUM(c.Cmoney) "
                   "FROM AcBLCE c JOIN AcSBJD b ON upper(b.num_1) = upper(c.num_1) "
                   "AND upper(b.num_2) = upper(c.num_2) "
                   "WHERE (c.Years || c.Months) >= :fromKey AND (c.Years || c.Months) < :toKey "
                   "AND substr(c.num_1, 1, 1) <= '3' "
                   "GROUP BY b.num_0, c.num_1, c.num_2 "
                   "ORDER BY c.num_1, c.num_2");

// Months '00' marks the rows a closing opens. DISTINCT lists each such year once, sorted as text.
const QString kClosingYears =
    QStringLiteral("SELECT DISTINCT Years FROM AcBLCE WHERE Months = '00' ORDER BY Years");

const QString kAccounts =
    QStringLiteral("SELECT num_0, num_1, num_2, CName FROM AcSBJD ORDER BY num_1, num_2");

// There is no ORDER BY, so if two rows trim to the same code, the row the engine returns last
// overwrites the earlier one in the hash.
const QString kGroupNames = QStringLiteral("SELECT num_0, CName FROM AcSBJH");

// Each sum is read as a double and turned into Money by fromStored; a NULL value gives 0.0.
core::Money money(const QSqlQuery& q, int column) {
    return core::Money::fromStored(q.value(column).toDouble());
}

} // namespace

// The columns are read by position, so the order of the fields built here must follow the SELECT
// list of kMovements. An exec error is passed to the caller as it is, and no rows are returned
// with it.
core::Result<QList<MonthMovement>> DashboardStore::movements(const QString& fromKey,
                                                             const QString& toKey) const {
    auto q = m_db.exec(kMovements,
                       {{QStringLiteral("fromKey"), fromKey}, {QStringLiteral("toKey"), toKey}});
    if (!q)
        return q.error();
    QList<MonthMovement> rows;
    while (q->next())
        rows.append({q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                     q->value(3).toString(), money(*q, 4), money(*q, 5)});
    return rows;
}

// This reads by position like movements, but with five columns and no month key.
core::Result<QList<AccountBalance>> DashboardStore::balancesBefore(const QString& fromKey,
                                                                   const QString& toKey) const {
    auto q = m_db.exec(kBalancesBefore,
                       {{QStringLiteral("fromKey"), fromKey}, {QStringLiteral("toKey"), toKey}});
    if (!q)
        return q.error();
    QList<AccountBalance> rows;
    while (q->next())
        rows.append({q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                     money(*q, 3), money(*q, 4)});
    return rows;
}

core::Result<QStringList> DashboardStore::closingYears() const {
    auto q = m_db.exec(kClosingYears);
    if (!q)
        return q.error();
    QStringList years;
    while (q->next())
        years.append(q->value(0).toString());
    return years;
}

core::Result<QList<AccountName>> DashboardStore::accounts() const {
    auto q = m_db.exec(kAccounts);
    if (!q)
        return q.error();
    QList<AccountName> rows;
    while (q->next())
        rows.append({q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                     q->value(3).toString().trimmed()});
    return rows;
}

core::Result<QHash<QString, QString>> DashboardStore::groupNames() const {
    auto q = m_db.exec(kGroupNames);
    if (!q)
        return q.error();
    QHash<QString, QString> names;
    // Both the code and the name are trimmed, so a lookup must use a trimmed group code.
    while (q->next())
        names.insert(q->value(0).toString().trimmed(), q->value(1).toString().trimmed());
    return names;
}

} // namespace dashboard
