// trialbalancestore.cpp: the SQL of the trial balance (contract in trialbalancestore.h).
// Invariant: (1) month "00" never falls inside a range of months "01".."12", so the sums are
// the movements of the chosen months only.

#include "books/trialbalancestore.h"

#include <QVariantMap>

#include "db/database.h"

namespace books {

namespace {

// The SQL sums debit and credit per account over month rows whose text key Years||Months lies
// between the two keys inclusive; for example, "202401".."202406" covers January to June. The
// inner join to AcSBJD, comparing account numbers without regard to case, drops month rows with no
// matching account. When everyClass is 0, only groups whose num_0 starts with a character ≤ '3'
// are kept.
const QString kMonthTotals = QStringLiteral(
    "SELECT b.num_0, c.num_1, c.num_2, SUM(c.Dmoney) AS sumdmoney, SUM(c.Cmoney) AS sumcmoney, "
    "b.CName "
    "FROM AcBLCE c JOIN AcSBJD b ON upper(b.num_1) = upper(c.num_1) "
    "AND upper(b.num_2) = upper(c.num_2) "
    "WHERE (c.Years || c.Months) >= :startKey AND (c.Years || c.Months) <= :endKey "
    "AND (:everyClass = 1 OR substr(b.num_0, 1, 1) <= '3') "
    "GROUP BY b.num_0, c.num_1, c.num_2, b.CName "
    "ORDER BY b.num_0, c.num_1, c.num_2");

// The SQL counts the year's month rows "00", the rows written as an opening by a year-end closing.
const QString kClosingMarks =
    QStringLiteral("SELECT COUNT(*) FROM AcBLCE WHERE Years = :years AND Months = '00'");

// COALESCE turns an account with no month-12 rows into 0 instead of NULL. Credit minus debit makes
// a credit balance positive; for example, Cmoney 500 and Dmoney 200 give 300.
const QString kClosingProfit =
    QStringLiteral("SELECT COALESCE(SUM(Cmoney), 0) - COALESCE(SUM(Dmoney), 0) FROM AcBLCE "
                   "WHERE upper(num_1) = upper(:num_1) AND upper(num_2) = upper(:num_2) "
                   "AND Years = :years AND Months = '12'");

} // namespace

core::Result<QSqlQuery> TrialBalanceStore::monthTotals(const QString& startKey,
                                                       const QString& endKey,
                                                       bool balanceSheetOnly) const {
    // `balanceSheetOnly` maps inversely to everyClass: true binds 0, which turns on the class
    // filter.
    return m_db.exec(kMonthTotals, {{QStringLiteral("startKey"), startKey},
                                    {QStringLiteral("endKey"), endKey},
                                    {QStringLiteral("everyClass"), balanceSheetOnly ? 0 : 1}});
}

core::Result<int> TrialBalanceStore::closingMarks(const QString& years) const {
    auto q = m_db.exec(kClosingMarks, {{QStringLiteral("years"), years}});
    if (!q)
        return q.error();
    // An aggregate COUNT returns one row, so the value comes from that row; 0 is returned only
    // when no row can be read.
    return q->next() ? q->value(0).toInt() : 0;
}

core::Result<double> TrialBalanceStore::closingProfit(const QString& num_1, const QString& num_2,
                                                      const QString& years) const {
    auto q = m_db.exec(kClosingProfit, {{QStringLiteral("num_1"), num_1},
                                        {QStringLiteral("num_2"), num_2},
                                        {QStringLiteral("years"), years}});
    if (!q)
        return q.error();
    // The SUM difference is read as a double; a missing row yields 0.0, the same as an account
    // with no movements.
    return q->next() ? q->value(0).toDouble() : 0.0;
}

} // namespace books
