#pragma once
// trialbalancestore.h: the statements of the trial balance.
//   monthTotals (qryTrail): one row per account with month rows in a range of period keys
//     (Years || Months, compared as text): num_0, num_1, num_2, sumdmoney, sumcmoney, CName,
//     in group, account order; with `balanceSheetOnly` only groups of classes 1 to 3.
//   closingMarks: the number of month rows "00" of a year (written only by a year-end
//     closing, as the next year's opening).
//   closingProfit: credit − debit of an account's month row "12" of a year.
// Accounts compare without regard to case. Failures: the engine's error (ErrorCode::Sql, Busy).

#include <QSqlQuery>
#include <QString>

#include "core/result.h"

namespace db {
class Database;
}

namespace books {

class TrialBalanceStore {
public:
    explicit TrialBalanceStore(db::Database& company) : m_db(company) {}

    core::Result<QSqlQuery> monthTotals(const QString& startKey, const QString& endKey,
                                        bool balanceSheetOnly) const;
    core::Result<int> closingMarks(const QString& years) const;
    core::Result<double> closingProfit(const QString& num_1, const QString& num_2,
                                       const QString& years) const;

private:
    db::Database& m_db;
};

} // namespace books
