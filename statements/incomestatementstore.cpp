// incomestatementstore.cpp: the statements of the income statement, one constant each, with
// bound values only. The period filter compares Years || Months with "yyyymm" texts. A
// general ledger held in two groups takes its name from the first group, on every engine.

#include "statements/incomestatementstore.h"

#include <QSqlQuery>
#include <QVariant>

#include "db/database.h"

namespace statements {

namespace {

#define PERIOD_OF(t)                                                                               \
    " AND (" t ".Years || " t ".Months) >= :from AND (" t ".Years || " t ".Months) <= :to "

constexpr auto kActualDetail =
    "SELECT c.num_p, c.CName AS pname, a.num_0, a.num_1, a.num_2, a.CName, "
    "SUM(b.Dmoney) AS dmoney, SUM(b.Cmoney) AS cmoney "
    "FROM AcSBJD a, AcBLCE b, AcSBJH c "
    "WHERE a.num_1 = b.num_1 AND a.num_2 = b.num_2 AND substr(a.num_0, 1, 1) >= '4' "
    "AND c.num_0 = a.num_0" PERIOD_OF(
        "b") "GROUP BY c.num_p, c.CName, a.num_0, a.num_1, a.num_2, a.CName "
             "ORDER BY a.num_0, a.num_1, a.num_2";
constexpr auto kActualGeneral =
    "SELECT c.num_p, c.CName AS pname, a.num_0, a.num_1, '000' AS num_2, "
    "(SELECT g.CName FROM AcSBJD g WHERE g.num_1 = a.num_1 AND g.num_2 = '000' "
    "ORDER BY g.num_0 LIMIT 1) AS cname, "
    "SUM(b.Dmoney) AS dmoney, SUM(b.Cmoney) AS cmoney "
    "FROM AcSBJD a, AcBLCE b, AcSBJH c "
    "WHERE a.num_1 = b.num_1 AND a.num_2 = b.num_2 AND substr(a.num_0, 1, 1) >= '4' "
    "AND c.num_0 = a.num_0 AND (b.Dmoney - b.Cmoney) <> 0" PERIOD_OF(
        "b") "GROUP BY c.num_p, c.CName, a.num_0, a.num_1 "
             "ORDER BY a.num_0, a.num_1";
constexpr auto kBudgetDetail =
    "SELECT c.num_p, c.CName AS pname, a.num_0, a.num_1, a.num_2, a.CName, "
    "SUM(b.amount) AS amount "
    "FROM AcSBJD a, AcBUDD b, AcSBJH c "
    "WHERE a.num_1 = b.num_1 AND a.num_2 = b.num_2 AND substr(a.num_0, 1, 1) >= '4' "
    "AND c.num_0 = a.num_0" PERIOD_OF(
        "b") "GROUP BY c.num_p, c.CName, a.num_0, a.num_1, a.num_2, a.CName "
             "ORDER BY a.num_0, a.num_1, a.num_2";
constexpr auto kBudgetGeneral =
    "SELECT c.num_p, c.CName AS pname, a.num_0, a.num_1, '000' AS num_2, "
    "(SELECT g.CName FROM AcSBJD g WHERE g.num_1 = a.num_1 AND g.num_2 = '000' "
    "ORDER BY g.num_0 LIMIT 1) AS cname, "
    "SUM(b.amount) AS amount "
    "FROM AcSBJD a, AcBUDD b, AcSBJH c "
    "WHERE a.num_1 = b.num_1 AND a.num_2 = b.num_2 AND substr(a.num_0, 1, 1) >= '4' "
    "AND c.num_0 = a.num_0" PERIOD_OF("b") "GROUP BY c.num_p, c.CName, a.num_0, a.num_1, b.num_2 "
                                           "ORDER BY a.num_0, a.num_1, b.num_2";
constexpr auto kActualBase =
    "SELECT SUM(b.Dmoney), SUM(b.Cmoney) FROM AcBLCE b "
    "WHERE substr(b.num_1, 1, 1) = '4' AND (b.Dmoney - b.Cmoney) <> 0" PERIOD_OF("b");
constexpr auto kBudgetBase =
    "SELECT SUM(b.amount) FROM AcBUDD b WHERE substr(b.num_1, 1, 1) = '4'" PERIOD_OF("b");
constexpr auto kClassCaptions =
    "SELECT num_0, CName FROM AcSBJH WHERE length(num_0) = 1 ORDER BY num_0";
constexpr auto kGroupSums = "SELECT h.CName, d.num_0, SUM(b.Dmoney), SUM(b.Cmoney) "
                            "FROM AcSBJH h, AcSBJD d, AcBLCE b "
                            "WHERE h.num_0 = d.num_0 AND d.num_1 = b.num_1 AND d.num_2 = b.num_2 "
                            "AND substr(d.num_0, 1, 1) = :class" PERIOD_OF(
                                "b") "GROUP BY h.CName, d.num_0 ORDER BY d.num_0";
constexpr auto kGroupLinesGeneral =
    "SELECT d.num_0, b.num_1, '000' AS num_2, "
    "(SELECT g.CName FROM AcSBJD g WHERE g.num_1 = b.num_1 AND g.num_2 = '000' "
    "ORDER BY g.num_0 LIMIT 1) AS cname, "
    "SUM(b.Dmoney), SUM(b.Cmoney) "
    "FROM AcSBJD d, AcBLCE b "
    "WHERE d.num_1 = b.num_1 AND d.num_2 = b.num_2 AND d.num_0 = :num_0" PERIOD_OF(
        "b") "GROUP BY d.num_0, b.num_1 ORDER BY d.num_0, b.num_1";
constexpr auto kGroupLinesDetail =
    "SELECT d.num_0, b.num_1, b.num_2, d.CName, SUM(b.Dmoney), SUM(b.Cmoney) "
    "FROM AcSBJD d, AcBLCE b "
    "WHERE d.num_1 = b.num_1 AND d.num_2 = b.num_2 AND d.num_0 = :num_0" PERIOD_OF(
        "b") "GROUP BY d.num_0, b.num_1, b.num_2, d.CName ORDER BY d.num_0, b.num_1, b.num_2";
constexpr auto kAccountSums = "SELECT SUM(b.Dmoney), SUM(b.Cmoney) FROM AcBLCE b "
                              "WHERE substr(b.num_1, 1, 1) = :class" PERIOD_OF("b");

#undef PERIOD_OF

QVariantMap periodBinds(const PeriodRange& period) {
    return {{QStringLiteral("from"), period.from}, {QStringLiteral("to"), period.to}};
}

core::Money money(const QSqlQuery& q, int column) {
    return core::Money::fromStored(q.value(column).toDouble()); // a NULL sum is 0
}

core::Result<QList<IncomeRow>> readRows(db::Database& company, const char* statement,
                                        const QVariantMap& binds, bool budget) {
    auto q = company.exec(QString::fromLatin1(statement), binds);
    if (!q)
        return q.error();
    QList<IncomeRow> rows;
    while (q->next()) {
        IncomeRow r;
        r.num_p = q->value(0).toString();
        r.pname = q->value(1).toString();
        r.num_0 = q->value(2).toString();
        r.num_1 = q->value(3).toString();
        r.num_2 = q->value(4).toString();
        r.cname = q->value(5).toString();
        if (budget) {
            r.amount = money(*q, 6);
        } else {
            r.dmoney = money(*q, 6);
            r.cmoney = money(*q, 7);
        }
        rows.append(r);
    }
    return rows;
}

} // namespace

core::Result<QList<IncomeRow>> IncomeStatementStore::actualRows(AccountLevel level,
                                                                const PeriodRange& period) {
    return readRows(m_company, level == AccountLevel::Detail ? kActualDetail : kActualGeneral,
                    periodBinds(period), false);
}

core::Result<QList<IncomeRow>> IncomeStatementStore::budgetRows(AccountLevel level,
                                                                const PeriodRange& period) {
    return readRows(m_company, level == AccountLevel::Detail ? kBudgetDetail : kBudgetGeneral,
                    periodBinds(period), true);
}

core::Result<core::Money> IncomeStatementStore::actualRevenueBase(const PeriodRange& period) {
    auto q = m_company.exec(QString::fromLatin1(kActualBase), periodBinds(period));
    if (!q)
        return q.error();
    if (!q->next())
        return core::Money();
    return money(*q, 1) - money(*q, 0);
}

core::Result<core::Money> IncomeStatementStore::budgetRevenueBase(const PeriodRange& period) {
    auto q = m_company.exec(QString::fromLatin1(kBudgetBase), periodBinds(period));
    if (!q)
        return q.error();
    return q->next() ? money(*q, 0) : core::Money();
}

core::Result<QMap<QString, QString>> IncomeStatementStore::classCaptions() {
    auto q = m_company.exec(QString::fromLatin1(kClassCaptions));
    if (!q)
        return q.error();
    QMap<QString, QString> captions;
    while (q->next())
        captions.insert(q->value(0).toString(), q->value(1).toString());
    return captions;
}

core::Result<QList<IncomeStatementStore::GroupSum>>
IncomeStatementStore::groupSums(const QString& accountClass, const PeriodRange& period) {
    QVariantMap binds = periodBinds(period);
    binds.insert(QStringLiteral("class"), accountClass);
    auto q = m_company.exec(QString::fromLatin1(kGroupSums), binds);
    if (!q)
        return q.error();
    QList<GroupSum> groups;
    while (q->next())
        groups.append({q->value(1).toString(), q->value(0).toString(), money(*q, 2), money(*q, 3)});
    return groups;
}

core::Result<QList<IncomeRow>> IncomeStatementStore::groupLines(const QString& num_0,
                                                                AccountLevel level,
                                                                const PeriodRange& period) {
    QVariantMap binds = periodBinds(period);
    binds.insert(QStringLiteral("num_0"), num_0);
    auto q = m_company.exec(
        QString::fromLatin1(level == AccountLevel::Detail ? kGroupLinesDetail : kGroupLinesGeneral),
        binds);
    if (!q)
        return q.error();
    QList<IncomeRow> rows;
    while (q->next()) {
        IncomeRow r;
        r.num_0 = q->value(0).toString();
        r.num_1 = q->value(1).toString();
        r.num_2 = q->value(2).toString();
        r.cname = q->value(3).toString();
        r.dmoney = money(*q, 4);
        r.cmoney = money(*q, 5);
        rows.append(r);
    }
    return rows;
}

core::Result<std::pair<core::Money, core::Money>>
IncomeStatementStore::accountSums(const QString& prefix, const PeriodRange& period) {
    QVariantMap binds = periodBinds(period);
    binds.insert(QStringLiteral("class"), prefix);
    auto q = m_company.exec(QString::fromLatin1(kAccountSums), binds);
    if (!q)
        return q.error();
    if (!q->next())
        return std::pair<core::Money, core::Money>();
    return std::pair(money(*q, 0), money(*q, 1));
}

} // namespace statements
