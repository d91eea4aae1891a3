#pragma once
// budgetstore.h: every statement of the budget: `AcBUDD` (monthly amounts), `AcBUDH` (one
// header per account, department and year that has amounts), and the month sums of
// `AcBLCE` / `AcDEPT` that budgets are copied from and compared with.
// Contract:
//   - Codes (department, account) are matched ignoring letter case; years and periods exactly.
//   - A `dept` of nullopt means every department.
//   - amounts() gives the stored rows of a year in (department, account, period) order, only
//     periods "01".."12"; monthSums() the actual month sums of a year: of every account from
//     AcBLCE (no department, or department "000": the whole company), or of one department's
//     lines from AcDEPT. Opening rows (period "00") are never read. With `incomeOnly` only
//     accounts whose group (AcSBJD.num_0) is of class "4" or above.
//   - removeYear() deletes the amounts and headers of a year (and department); removeLine()
//     those of one account. insertAmount() writes one AcBUDD row, insertHeader() one AcBUDH
//     row (row writers of db/database.h). None opens a transaction: the callers hold one.
//   - account() finds an account by its codes: the stored codes, name and control flag.
//   - department() the stored code of a department, or an empty text when there is none.
//   - departmentNames() every department's name by its stored code.
//   - Failed statements are Errors naming the statement, with the engine's text.

#include <optional>

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include "core/money.h"
#include "core/result.h"

namespace db {
class Database;
}

namespace budgets {

struct StoredAmount {
    QString deptno;
    QString num_1;
    QString num_2;
    int period = 0; // 1..12
    core::Money amount;
};

struct MonthSum {
    QString num_1;
    QString num_2;
    int period = 0;
    core::Money debit;
    core::Money credit;
};

struct AccountFound {
    QString num_1;
    QString num_2;
    QString CName;
    bool control = false; // a "000" row with sub-accounts (detail)
};

class BudgetStore {
public:
    explicit BudgetStore(db::Database& company) : m_db(company) {}

    db::Database& database() { return m_db; }

    core::Result<QList<StoredAmount>> amounts(const QString& year,
                                              const std::optional<QString>& dept) const;
    core::Result<QList<MonthSum>> monthSums(const QString& year, const std::optional<QString>& dept,
                                            bool incomeOnly) const;
    // The name of an account (its own row), or an empty text.
    core::Result<QString> accountName(const QString& num_1, const QString& num_2) const;
    core::Result<std::optional<AccountFound>> account(const QString& num_1,
                                                      const QString& num_2) const;
    core::Result<QString> department(const QString& code) const;
    core::Result<QMap<QString, QString>> departmentNames() const;

    core::Status removeYear(const QString& year, const std::optional<QString>& dept);
    core::Status removeLine(const QString& year, const QString& dept, const QString& num_1,
                            const QString& num_2);
    core::Status insertAmount(const QVariantMap& row);
    core::Status insertHeader(const QVariantMap& row);

private:
    db::Database& m_db;
};

} // namespace budgets
