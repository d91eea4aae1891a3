#pragma once
// incomestatementstore.h: what the income statement reads: the period's rows of the revenue
// and expense accounts (classes 4 and up) from the monthly balances or the budget, the
// revenue base of a period, and the captions of the account classes.
// Periods are six-character texts "yyyymm" of fiscal year and fiscal period, compared with
// Years || Months as text (both ends included).

#include <QList>
#include <QMap>
#include <QString>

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
};

class IncomeStatementStore {
public:
    explicit IncomeStatementStore(db::Database& company) : m_company(company) {}

    // Balance rows of classes 4 and up, ordered by group, account, sub-account. At the
    // general level one row per account, leaving out month rows without net movement.
    core::Result<QList<IncomeRow>> actualRows(AccountLevel level, const PeriodRange& period);
    // Budget rows; at the general level still one row per budget sub-account, labelled
    // "000" with the account's own name.
    core::Result<QList<IncomeRow>> budgetRows(AccountLevel level, const PeriodRange& period);
    // Σ credit − Σ debit of the period's class-4 accounts (month rows with net movement).
    core::Result<core::Money> actualRevenueBase(const PeriodRange& period);
    // Σ budget of the period's class-4 accounts.
    core::Result<core::Money> budgetRevenueBase(const PeriodRange& period);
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
