// importstore.cpp: the import's own statements on the new company.

#include "import/importstore.h"

#include "db/database.h"

namespace paradox {

namespace {
// %1 is filled with the table name passed through db::quoted.
constexpr auto kDeleteAll = "DELETE FROM %1";
// The dates of voucher headers and of non-"X" ledger entries are merged before MIN and MAX. Empty
// dates are dropped, so one blank row does not become the minimum.
constexpr auto kDatedSpan =
    "SELECT MIN(d), MAX(d) FROM (SELECT notedate AS d FROM AcNOTH UNION ALL "
    "SELECT notedate AS d FROM AcACC WHERE notedef <> :x) spans WHERE d <> ''";
constexpr auto kBalanceYears =
    "SELECT DISTINCT Years FROM AcBLCE WHERE Months <> :opening ORDER BY Years";
// BETWEEN on yyyymmdd text follows date order. Grouping by notedef keeps "X" sums apart, so one
// account and month can give several rows.
constexpr auto kEntrySums =
    "SELECT num_1, num_2, substr(notedate, 1, 6) AS ym, DC, notedef, SUM(Moneys) FROM AcACC "
    "WHERE notedate BETWEEN :day1 AND :day2 "
    "GROUP BY num_1, num_2, substr(notedate, 1, 6), DC, notedef";
} // namespace

core::Status ImportStore::clear(const db::TableDef& table) {
    auto q = m_db.exec(QString::fromLatin1(kDeleteAll).arg(db::quoted(table.name)));
    if (!q)
        return q.error();
    return {};
}

core::Status ImportStore::insert(const db::TableDef& table, const QList<QVariantMap>& rows) {
    // An empty row list succeeds without touching the database.
    if (rows.isEmpty())
        return {};
    return m_db.insertRows(table.name, rows);
}

core::Result<QStringList> ImportStore::datedSpan() {
    auto q =
        m_db.exec(QString::fromLatin1(kDatedSpan), {{QStringLiteral("x"), QStringLiteral("X")}});
    if (!q)
        return q.error();
    // MIN and MAX over no rows give one row of nulls, which toString turns into empty texts. This
    // branch covers a query that returns no row at all.
    if (!q->next())
        return QStringList{QString(), QString()};
    return QStringList{q->value(0).toString(), q->value(1).toString()};
}

core::Result<QStringList> ImportStore::balanceYears() {
    // "00" marks the opening rows. The query returns each year once, sorted.
    auto q = m_db.exec(QString::fromLatin1(kBalanceYears),
                       {{QStringLiteral("opening"), QStringLiteral("00")}});
    if (!q)
        return q.error();
    QStringList years;
    while (q->next())
        years << q->value(0).toString();
    return years;
}

core::Result<QList<EntrySum>> ImportStore::entrySums(const QString& day1, const QString& day2) {
    auto q = m_db.exec(QString::fromLatin1(kEntrySums),
                       {{QStringLiteral("day1"), day1}, {QStringLiteral("day2"), day2}});
    if (!q)
        return q.error();
    QList<EntrySum> sums;
    while (q->next())
        sums << EntrySum{q->value(0).toString(),
                         q->value(1).toString(),
                         q->value(2).toString(),
                         q->value(3).toString(),
                         q->value(4).toString() == QLatin1String("X"),
                         q->value(5).toDouble()};
    return sums;
}

} // namespace paradox
