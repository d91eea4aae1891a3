#pragma once
// incomestatementstore.h: what the income statement reads: the period's rows of the revenue
// and expense accounts (classes 4 and up) from the monthly balances or the budget, the
// revenue base of a period, and the captions of the account classes. The actual figures can
// also be those of one department or one project.
// Periods are six-character texts "yyyymm" of fiscal year and fiscal period, compared with
// Years || Months as text (both ends included).

#include <optional>

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "core/money.h"
#include "core/result.h"

namespace db {
class Database;
}

namespace statements {

enum class AccountLevel { General, Detail }; // 總帳科目 / 明細科目

// One statement row: an account (general level) or sub-account line with its group.
struct IncomeRow {
    QString num_p; // the group's class
    QString pname; // the group's name
    QString num_0; // the group code
    QString num_1;
    QString num_2; // "000" at general level
    QString cname;
    core::Money dmoney, cmoney; // actual rows
    core::Money amount;         // budget rows: the summed budget as stored
};

struct PeriodRange {
    QString from; // "yyyymm"
    QString to;
    QString firstDate, lastDate; // "yyyymmdd": the first and last day of the range
};

// Whose figures an actual statement reads: the company's month rows (AcBLCE), one
// department's (AcDEPT, lines that carry the department), or one project's ledger entries
// (AcACC by the range's days). Codes compare ignoring case.
struct IncomeSource {
    enum class Kind { Company, Department, Project };
    Kind kind = Kind::Company;
    QString code;
};

class IncomeStatementStore {
public:
    explicit IncomeStatementStore(db::Database& company) : m_company(company) {}

    // Balance rows of classes 4 and up, ordered by group, account, sub-account. At the
    // general level one row per account, leaving out month rows without net movement.
    core::Result<QList<IncomeRow>> actualRows(AccountLevel level, const PeriodRange& period,
                                              const IncomeSource& source = {});
    // Budget rows; at the general level still one row per budget sub-account, labelled
    // "000" with the account's own name.
    core::Result<QList<IncomeRow>> budgetRows(AccountLevel level, const PeriodRange& period);
    // Σ credit − Σ debit of the period's class-4 accounts (month rows with net movement).
    core::Result<core::Money> actualRevenueBase(const PeriodRange& period,
                                                const IncomeSource& source = {});
    // Σ budget of the period's class-4 accounts.
    core::Result<core::Money> budgetRevenueBase(const PeriodRange& period);
    // The departments (projects) with figures of classes 4 and up in the period, one code per
    // department ignoring case, ordered by code.
    core::Result<QStringList> sectionCodes(IncomeSource::Kind kind, const PeriodRange& period);
    // The name of a department (project); nullopt when no department has that code.
    core::Result<std::optional<QString>> sectionName(IncomeSource::Kind kind, const QString& code);
    // Class digit -> caption, from each class's own group row (the row whose code is the digit).
    core::Result<QMap<QString, QString>> classCaptions();

    // For the spreadsheet: the groups of a class with their sums, and the account lines of a
    // group (general level: per account and name).
    struct GroupSum {
        QString num_0, cname;
        core::Money dmoney, cmoney;
    };
    core::Result<QList<GroupSum>> groupSums(const QString& accountClass, const PeriodRange& period);
    core::Result<QList<IncomeRow>> groupLines(const QString& num_0, AccountLevel level,
                                              const PeriodRange& period);
    // Σ debit and Σ credit of the accounts whose number begins with `prefix`.
    core::Result<std::pair<core::Money, core::Money>> accountSums(const QString& prefix,
                                                                  const PeriodRange& period);

private:
    db::Database& m_company;
};

} // namespace statements
