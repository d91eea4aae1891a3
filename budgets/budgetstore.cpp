// budgetstore.cpp: statements of the budget (contract in budgetstore.h).
// Invariants:
//   (1) Amounts cross the double edge only here, through Money::fromStored()/toStored().
//   (2) "Every department" is the bound flag :all, so each statement is written once.

#include "budgets/budgetstore.h"

#include <QSqlQuery>

#include "db/database.h"

namespace budgets {

namespace {

// With :all = 1 every department is read. Otherwise departments match without regard to case.
// Months are compared as text '01'..'12'. The ORDER BY keeps each account's rows together per
// department, which linesByDepartment() relies on.
constexpr auto kAmounts =
    "SELECT Deptno, num_1, num_2, months, amount FROM AcBUDD "
    "WHERE years = :year AND (:all = 1 OR upper(Deptno) = upper(:dept)) "
    "AND months >= '01' AND months <= '12' ORDER BY Deptno, num_1, num_2, months";
// Sums AcBLCE debits and credits per account and month. With :income = 1, only accounts whose
// AcSBJD num_0 compares as text at or above '4' are kept.
constexpr auto kCompanySums =
    "SELECT b.num_1, b.num_2, b.Months, SUM(b.Dmoney), SUM(b.Cmoney) FROM AcBLCE b "
    "WHERE b.Years = :year AND b.Months >= '01' AND b.Months <= '12' AND (:income = 0 OR "
    "EXISTS (SELECT 1 FROM AcSBJD a WHERE a.num_1 = b.num_1 AND a.num_2 = b.num_2 "
    "AND a.num_0 >= '4')) GROUP BY b.num_1, b.num_2, b.Months";
// The same sums taken from one department's AcDEPT rows, with the department matched without
// regard to case.
constexpr auto kDepartmentSums =
    "SELECT b.num_1, b.num_2, b.Months, SUM(b.Dmoney), SUM(b.Cmoney) FROM AcDEPT b "
    "WHERE upper(b.deptno) = upper(:dept) AND b.Years = :year AND b.Months >= '01' "
    "AND b.Months <= '12' AND (:income = 0 OR EXISTS (SELECT 1 FROM AcSBJD a "
    "WHERE a.num_1 = b.num_1 AND a.num_2 = b.num_2 AND a.num_0 >= '4')) "
    "GROUP BY b.num_1, b.num_2, b.Months";
// Codes match without regard to case. The detail column becomes the last member of AccountFound,
// true when it is nonzero.
constexpr auto kAccount = "SELECT num_1, num_2, CName, detail FROM AcSBJD "
                          "WHERE upper(num_1) = upper(:num_1) AND upper(num_2) = upper(:num_2)";
// Returns the department code as stored, whatever case it was given in.
constexpr auto kDepartment = "SELECT Deptno FROM Depart WHERE upper(Deptno) = upper(:code)";
constexpr auto kDepartmentNames = "SELECT Deptno, DeptName FROM Depart";
// Both year removals take the same scope binds, so a missing department clears the year for every
// department.
constexpr auto kRemoveYearAmounts =
    "DELETE FROM AcBUDD WHERE years = :year AND (:all = 1 OR upper(Deptno) = upper(:dept))";
constexpr auto kRemoveYearHeaders =
    "DELETE FROM AcBUDH WHERE years = :year AND (:all = 1 OR upper(Deptno) = upper(:dept))";
// Line removal matches the year, department and codes exactly, with no upper().
constexpr auto kRemoveLineAmounts = "DELETE FROM AcBUDD WHERE years = :year AND Deptno = :dept "
                                    "AND num_1 = :num_1 AND num_2 = :num_2";
constexpr auto kRemoveLineHeader = "DELETE FROM AcBUDH WHERE years = :year AND Deptno = :dept "
                                   "AND num_1 = :num_1 AND num_2 = :num_2";

// The binds of a year and an optional department (2).
QVariantMap scope(const QString& year, const std::optional<QString>& dept) {
    // Without a department, :all is 1 and :dept is bound to an empty string, so the placeholder is
    // still bound.
    return {{QStringLiteral("year"), year},
            {QStringLiteral("all"), dept ? 0 : 1},
            {QStringLiteral("dept"), dept.value_or(QStringLiteral(""))}};
}

// No department, or a code that trims to "000", means the company's month totals.
bool isWholeCompany(const std::optional<QString>& dept) {
    return !dept || dept->trimmed() == QStringLiteral("000");
}

core::Money money(const QSqlQuery& q, int column) { // (1)
    return core::Money::fromStored(q.value(column).toDouble());
}

} // namespace

// The rows come back in the statement's order. Month text such as "03" becomes 3.
core::Result<QList<StoredAmount>> BudgetStore::amounts(const QString& year,
                                                       const std::optional<QString>& dept) const {
    auto q = m_db.exec(QString::fromLatin1(kAmounts), scope(year, dept));
    if (!q)
        return q.error();
    QList<StoredAmount> rows;
    while (q->next())
        rows << StoredAmount{q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                             q->value(3).toString().toInt(), money(*q, 4)};
    return rows;
}

core::Result<QList<MonthSum>> BudgetStore::monthSums(const QString& year,
                                                     const std::optional<QString>& dept,
                                                     bool incomeOnly) const {
    // Only the department statement has :dept, so it is bound only in that case.
    const bool company = isWholeCompany(dept);
    QVariantMap binds{{QStringLiteral("year"), year},
                      {QStringLiteral("income"), incomeOnly ? 1 : 0}};
    if (!company)
        binds.insert(QStringLiteral("dept"), *dept);
    auto q = m_db.exec(QString::fromLatin1(company ? kCompanySums : kDepartmentSums), binds);
    if (!q)
        return q.error();
    QList<MonthSum> rows;
    while (q->next())
        rows << MonthSum{q->value(0).toString(), q->value(1).toString(),
                         q->value(2).toString().toInt(), money(*q, 3), money(*q, 4)};
    return rows;
}

// The first matching row is used. No row gives an empty optional rather than an error.
core::Result<std::optional<AccountFound>> BudgetStore::account(const QString& num_1,
                                                               const QString& num_2) const {
    auto q = m_db.exec(QString::fromLatin1(kAccount),
                       {{QStringLiteral("num_1"), num_1}, {QStringLiteral("num_2"), num_2}});
    if (!q)
        return q.error();
    if (!q->next())
        return std::optional<AccountFound>();
    return std::optional(AccountFound{q->value(0).toString(), q->value(1).toString(),
                                      q->value(2).toString(), q->value(3).toInt() != 0});
}

// A missing account gives an empty name. A failed query passes its error on.
core::Result<QString> BudgetStore::accountName(const QString& num_1, const QString& num_2) const {
    auto found = account(num_1, num_2);
    if (!found)
        return found.error();
    return *found ? (*found)->CName : QString();
}

// An unknown code gives an empty string rather than an error.
core::Result<QString> BudgetStore::department(const QString& code) const {
    auto q = m_db.exec(QString::fromLatin1(kDepartment), {{QStringLiteral("code"), code}});
    if (!q)
        return q.error();
    return q->next() ? q->value(0).toString() : QString();
}

// The map is keyed by Deptno as stored, with its DeptName.
core::Result<QMap<QString, QString>> BudgetStore::departmentNames() const {
    auto q = m_db.exec(QString::fromLatin1(kDepartmentNames));
    if (!q)
        return q.error();
    QMap<QString, QString> names;
    while (q->next())
        names.insert(q->value(0).toString(), q->value(1).toString());
    return names;
}

// Amount rows are deleted before headers. The first failure returns at once without undoing the
// earlier delete, so callers run this inside their own transaction, as save() does.
core::Status BudgetStore::removeYear(const QString& year, const std::optional<QString>& dept) {
    for (const char* statement : {kRemoveYearAmounts, kRemoveYearHeaders})
        if (auto q = m_db.exec(QString::fromLatin1(statement), scope(year, dept)); !q)
            return q.error();
    return {};
}

core::Status BudgetStore::removeLine(const QString& year, const QString& dept, const QString& num_1,
                                     const QString& num_2) {
    const QVariantMap binds{{QStringLiteral("year"), year},
                            {QStringLiteral("dept"), dept},
                            {QStringLiteral("num_1"), num_1},
                            {QStringLiteral("num_2"), num_2}};
    for (const char* statement : {kRemoveLineAmounts, kRemoveLineHeader})
        if (auto q = m_db.exec(QString::fromLatin1(statement), binds); !q)
            return q.error();
    return {};
}

// The insert's value is discarded; only success or its error is passed back.
core::Status BudgetStore::insertAmount(const QVariantMap& row) {
    auto inserted = m_db.insert(QStringLiteral("AcBUDD"), row);
    if (!inserted)
        return inserted.error();
    return {};
}

// The header row is inserted the same way as an amount row, into AcBUDH.
core::Status BudgetStore::insertHeader(const QVariantMap& row) {
    auto inserted = m_db.insert(QStringLiteral("AcBUDH"), row);
    if (!inserted)
        return inserted.error();
    return {};
}

} // namespace budgets
