// incomestatementstore.cpp: the statements of the income statement, one constant each, with
// bound values only. The period filter compares Years || Months with "yyyymm" texts. A
// general ledger held in two groups takes its name from the first group, on every engine.

#include "statements/incomestatementstore.h"

#include <QSqlQuery>
#include <QVariant>

#include "db/database.h"

namespace statements {

namespace {

// Joins the year and month columns of table t and compares the text with :from and :to, both ends
// included. The spaces at each end let it be pasted between other clauses.
#define PERIOD_OF(t)                                                                               \
    " AND (" t ".Years || " t ".Months) >= :from AND (" t ".Years || " t ".Months) <= :to "

// The actual statements read month rows of a source (%1: the rows as "b", with Dmoney and
// Cmoney per account and sub-account; %2: the source's own conditions).
constexpr auto kActualDetail =
    "SELECT c.num_p, c.CName AS pname, a.num_0, a.num_1, a.num_2, a.CName, "
    "SUM(b.Dmoney) AS dmoney, SUM(b.Cmoney) AS cmoney "
    "FROM AcSBJD a, %1, AcSBJH c "
    "WHERE a.num_1 = b.num_1 AND a.num_2 = b.num_2 AND substr(a.num_0, 1, 1) >= '4' "
    "AND c.num_0 = a.num_0%2 "
    "GROUP BY c.num_p, c.CName, a.num_0, a.num_1, a.num_2, a.CName "
    "ORDER BY a.num_0, a.num_1, a.num_2";
// Gives one row per group and account, with num_2 forced to '000'. The name comes from the
// account's '000' sub-account with the lowest group code. Month rows with no net movement are
// dropped before summing.
constexpr auto kActualGeneral =
    "SELECT c.num_p, c.CName AS pname, a.num_0, a.num_1, '000' AS num_2, "
    "(SELECT g.CName FROM AcSBJD g WHERE g.num_1 = a.num_1 AND g.num_2 = '000' "
    "ORDER BY g.num_0 LIMIT 1) AS cname, "
    "SUM(b.Dmoney) AS dmoney, SUM(b.Cmoney) AS cmoney "
    "FROM AcSBJD a, %1, AcSBJH c "
    "WHERE a.num_1 = b.num_1 AND a.num_2 = b.num_2 AND substr(a.num_0, 1, 1) >= '4' "
    "AND c.num_0 = a.num_0 AND (b.Dmoney - b.Cmoney) <> 0%2 "
    "GROUP BY c.num_p, c.CName, a.num_0, a.num_1 "
    "ORDER BY a.num_0, a.num_1";
// Sums AcBUDD amounts per sub-account within the period; there is no %1 or %2, so it is run
// without fromSource.
constexpr auto kBudgetDetail =
    "SELECT c.num_p, c.CName AS pname, a.num_0, a.num_1, a.num_2, a.CName, "
    "SUM(b.amount) AS amount "
    "FROM AcSBJD a, AcBUDD b, AcSBJH c "
    "WHERE a.num_1 = b.num_1 AND a.num_2 = b.num_2 AND substr(a.num_0, 1, 1) >= '4' "
    "AND c.num_0 = a.num_0" PERIOD_OF(
        "b") "GROUP BY c.num_p, c.CName, a.num_0, a.num_1, a.num_2, a.CName "
             "ORDER BY a.num_0, a.num_1, a.num_2";
// Also groups by b.num_2, so the general level still yields one row per budget sub-account under
// the '000' label.
constexpr auto kBudgetGeneral =
    "SELECT c.num_p, c.CName AS pname, a.num_0, a.num_1, '000' AS num_2, "
    "(SELECT g.CName FROM AcSBJD g WHERE g.num_1 = a.num_1 AND g.num_2 = '000' "
    "ORDER BY g.num_0 LIMIT 1) AS cname, "
    "SUM(b.amount) AS amount "
    "FROM AcSBJD a, AcBUDD b, AcSBJH c "
    "WHERE a.num_1 = b.num_1 AND a.num_2 = b.num_2 AND substr(a.num_0, 1, 1) >= '4' "
    "AND c.num_0 = a.num_0" PERIOD_OF("b") "GROUP BY c.num_p, c.CName, a.num_0, a.num_1, b.num_2 "
                                           "ORDER BY a.num_0, a.num_1, b.num_2";
// Column 0 is the debit sum and column 1 the credit sum of class-4 account numbers; fromSource
// fills in %1 and %2.
constexpr auto kActualBase = "SELECT SUM(b.Dmoney), SUM(b.Cmoney) FROM %1 "
                             "WHERE substr(b.num_1, 1, 1) = '4' AND (b.Dmoney - b.Cmoney) <> 0%2";
// The sources: the company's month rows, a department's month rows, and a project's ledger
// entries of the period's days (sides turned into debit and credit sums).
constexpr auto kCompanyRows = "AcBLCE b";
constexpr auto kDepartmentRows = "AcDEPT b";
// Turns each ledger entry's side into a debit or credit column by comparing DC with the :debit and
// :credit binds. The range's days select the entries, not the year and month.
constexpr auto kProjectRows = "(SELECT e.num_1, e.num_2, e.prjno, "
                              "CASE WHEN e.DC = :debit THEN e.Moneys ELSE 0 END AS Dmoney, "
                              "CASE WHEN e.DC = :credit THEN e.Moneys ELSE 0 END AS Cmoney "
                              "FROM AcACC e WHERE e.notedate >= :day1 AND e.notedate <= :day2) b";
// The month filter restricts the company rows, and the department filter adds a code match that
// ignores case. The project filter has no period clause because the subquery already limits the
// days.
constexpr auto kMonthFilter = PERIOD_OF("b");
constexpr auto kDepartmentFilter = PERIOD_OF("b") "AND upper(b.deptno) = upper(:code)";
constexpr auto kProjectFilter = " AND upper(b.prjno) = upper(:code)";
constexpr auto kBudgetBase =
    "SELECT SUM(b.amount) FROM AcBUDD b WHERE substr(b.num_1, 1, 1) = '4'" PERIOD_OF("b");
constexpr auto kClassCaptions =
    "SELECT num_0, CName FROM AcSBJH WHERE length(num_0) = 1 ORDER BY num_0";
// Columns are the name, the group code, the debit sum and the credit sum, read only from the
// company's AcBLCE rows.
constexpr auto kGroupSums = "SELECT h.CName, d.num_0, SUM(b.Dmoney), SUM(b.Cmoney) "
                            "FROM AcSBJH h, AcSBJD d, AcBLCE b "
                            "WHERE h.num_0 = d.num_0 AND d.num_1 = b.num_1 AND d.num_2 = b.num_2 "
                            "AND substr(d.num_0, 1, 1) = :class" PERIOD_OF(
                                "b") "GROUP BY h.CName, d.num_0 ORDER BY d.num_0";
// Gives one line per account of the group, named after its '000' sub-account with the lowest group
// code.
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
// The class parameter matches the first character of the account number.
constexpr auto kAccountSums = "SELECT SUM(b.Dmoney), SUM(b.Cmoney) FROM AcBLCE b "
                              "WHERE substr(b.num_1, 1, 1) = :class" PERIOD_OF("b");

// MIN picks one spelling for each code that differs only in case, and the result is ordered by
// that spelling.
constexpr auto kDepartmentCodes =
    "SELECT MIN(b.deptno) FROM AcDEPT b, AcSBJD a "
    "WHERE a.num_1 = b.num_1 AND a.num_2 = b.num_2 AND substr(a.num_0, 1, 1) >= '4' "
    "AND b.deptno <> ''" PERIOD_OF("b") "GROUP BY upper(b.deptno) ORDER BY 1";
constexpr auto kProjectCodes = "SELECT MIN(b.prjno) FROM AcACC b, AcSBJD a "
                               "WHERE a.num_1 = b.num_1 AND a.num_2 = b.num_2 "
                               "AND substr(a.num_0, 1, 1) >= '4' AND b.prjno <> '' "
                               "AND b.notedate >= :day1 AND b.notedate <= :day2 "
                               "GROUP BY upper(b.prjno) ORDER BY 1";
// When several rows match ignoring case, ORDER BY with LIMIT 1 picks the one with the lowest code.
constexpr auto kDepartmentName =
    "SELECT DeptName FROM Depart WHERE upper(Deptno) = upper(:code) ORDER BY Deptno LIMIT 1";
constexpr auto kProjectName =
    "SELECT Prjname FROM project WHERE upper(Prjno) = upper(:code) ORDER BY Prjno LIMIT 1";

#undef PERIOD_OF

QVariantMap periodBinds(const PeriodRange& period) {
    return {{QStringLiteral("from"), period.from}, {QStringLiteral("to"), period.to}};
}

core::Money money(const QSqlQuery& q, int column) {
    return core::Money::fromStored(q.value(column).toDouble()); // a NULL sum is 0
}

// The column order must match the detail and general statements: 0 to 5 are texts, then one budget
// amount at 6, or debit at 6 and credit at 7.
core::Result<QList<IncomeRow>> readRows(db::Database& company, const QString& statement,
                                        const QVariantMap& binds, bool budget) {
    auto q = company.exec(statement, binds);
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

// A statement over the rows of `source`, with its binds.
std::pair<QString, QVariantMap> fromSource(const char* statement, const PeriodRange& period,
                                           const IncomeSource& source) {
    QVariantMap binds;
    // The default rows and filter serve the company kind; the other kinds replace them.
    const char* rows = kCompanyRows;
    const char* filter = kMonthFilter;
    switch (source.kind) {
    case IncomeSource::Kind::Company:
        binds = periodBinds(period);
        break;
    case IncomeSource::Kind::Department:
        binds = periodBinds(period);
        binds.insert(QStringLiteral("code"), source.code);
        rows = kDepartmentRows;
        filter = kDepartmentFilter;
        break;
    case IncomeSource::Kind::Project:
        // The project statement has no :from or :to, so only the day range, the side texts and the
        // code are bound.
        binds = {{QStringLiteral("debit"), QStringLiteral("借")},
                 {QStringLiteral("credit"), QStringLiteral("貸")},
                 {QStringLiteral("day1"), period.firstDate},
                 {QStringLiteral("day2"), period.lastDate},
                 {QStringLiteral("code"), source.code}};
        rows = kProjectRows;
        filter = kProjectFilter;
        break;
    }
    // arg replaces %1 with the rows and %2 with the filter. Each filter begins with " AND", so it
    // continues the WHERE clause.
    return {
        QString::fromLatin1(statement).arg(QString::fromLatin1(rows), QString::fromLatin1(filter)),
        binds};
}

} // namespace

core::Result<QList<IncomeRow>> IncomeStatementStore::actualRows(AccountLevel level,
                                                                const PeriodRange& period,
                                                                const IncomeSource& source) {
    const auto [statement, binds] =
        fromSource(level == AccountLevel::Detail ? kActualDetail : kActualGeneral, period, source);
    return readRows(m_company, statement, binds, false);
}

core::Result<QList<IncomeRow>> IncomeStatementStore::budgetRows(AccountLevel level,
                                                                const PeriodRange& period) {
    return readRows(
        m_company,
        QString::fromLatin1(level == AccountLevel::Detail ? kBudgetDetail : kBudgetGeneral),
        periodBinds(period), true);
}

core::Result<core::Money> IncomeStatementStore::actualRevenueBase(const PeriodRange& period,
                                                                  const IncomeSource& source) {
    // The base is credit (column 1) minus debit (column 0), so revenue in credit comes out
    // positive.
    const auto [statement, binds] = fromSource(kActualBase, period, source);
    auto q = m_company.exec(statement, binds);
    if (!q)
        return q.error();
    // If no row comes back the base is zero; a NULL sum also becomes zero through money.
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

core::Result<QStringList> IncomeStatementStore::sectionCodes(IncomeSource::Kind kind,
                                                             const PeriodRange& period) {
    const bool project = kind == IncomeSource::Kind::Project;
    // Projects are selected by day range and departments by year and month.
    const QVariantMap binds = project ? QVariantMap{{QStringLiteral("day1"), period.firstDate},
                                                    {QStringLiteral("day2"), period.lastDate}}
                                      : periodBinds(period);
    // Every kind other than Project, including Company, reads department codes.
    auto q = m_company.exec(QString::fromLatin1(project ? kProjectCodes : kDepartmentCodes), binds);
    if (!q)
        return q.error();
    QStringList codes;
    while (q->next())
        codes << q->value(0).toString();
    return codes;
}

core::Result<std::optional<QString>> IncomeStatementStore::sectionName(IncomeSource::Kind kind,
                                                                       const QString& code) {
    auto q = m_company.exec(
        QString::fromLatin1(kind == IncomeSource::Kind::Project ? kProjectName : kDepartmentName),
        {{QStringLiteral("code"), code}});
    if (!q)
        return q.error();
    // No matching department or project gives nullopt rather than an error.
    if (!q->next())
        return std::optional<QString>();
    return std::optional(q->value(0).toString());
}

core::Result<QMap<QString, QString>> IncomeStatementStore::classCaptions() {
    auto q = m_company.exec(QString::fromLatin1(kClassCaptions));
    if (!q)
        return q.error();
    QMap<QString, QString> captions;
    // QMap keeps the captions ordered by class digit, and a repeated digit keeps the last caption
    // read.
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
    // With no row both sums are zero.
    if (!q->next())
        return std::pair<core::Money, core::Money>();
    return std::pair(money(*q, 0), money(*q, 1));
}

} // namespace statements
