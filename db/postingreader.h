#pragma once
// postingreader.h: the one reader of what posting keeps: the month rows of the accounts
// (AcBLCE) and departments (AcDEPT), and the posted entries (AcACC). The books, the statements
// and the dashboard read their figures through it; no report keeps statements of its own over
// these tables.
//
// Month rows, summed per account over composable filters (MonthRowFilter; all optional, they
// combine):
//   accounts          an AccountRange (core/accountrange.h); empty: every account
//   first, last       a range of periods (core/period.h), both ends included; the opening
//                     period "00" of a year lies before its period "01"
//   level             per sub-account (Detail) or per general account (General: every
//                     sub-account summed, shown as "000" with the account's own name)
//   balanceSheetOnly  only the chart's classes 1 to 3 (AcSBJD num_0), as after closing
//   deptno            one department's rows (AcDEPT); empty: the company's (AcBLCE)
// Rows join the chart: an account without its AcSBJD row is left out. Codes join ignoring
// case.
//
// Entries and calendar months, for the sums of an interval of dates (postingsums.h):
//   carryForwardDate  Y: the latest "上期結轉" closing row (notedef "X") on or before a day;
//                     empty when none. It opens the accounting year the day lies in.
//   entryBalances     one ordered scan of the entries: per account the debit-positive
//                     opening sum (closing rows of Y, posted rows Y <= date < start), the
//                     period's debits and credits (posted rows start..end), and the count of
//                     rows that fell in either
//   monthRowSums      per account and calendar month (acyear||acmonth, yyyymm) of periods
//                     "01".."12": debits, credits, count of entries (debtno + creditno)
//   entrySums         per account: debits, credits (any side but "借") and count of the
//                     posted entries of a date range (closing rows never count)
//   closingRows       num_1, num_2, notedate, DC, Moneys of every closing row ("X")
// The queries stream their rows; read them with storedAmount() and check endOfRows().
// Failures: the engine's error (ErrorCode::Sql, Busy) naming the read.

#include <optional>

#include <QList>
#include <QSqlQuery>
#include <QString>

#include "core/accountrange.h"
#include "core/money.h"
#include "core/period.h"
#include "core/result.h"

namespace db {

class Database;

enum class AccountLevel { Detail, General };

struct MonthRowFilter {
    core::AccountRange accounts;
    std::optional<core::Period> first, last;
    AccountLevel level = AccountLevel::Detail;
    bool balanceSheetOnly = false;
    QString deptno;
};

// An account's month rows summed; in num_0, num_1, num_2 order.
struct MonthTotal {
    QString num_0, num_1, num_2, CName;
    core::Money debit, credit;
};

// A stored amount of a row (to the ten-thousandth), and the engine's error after the last row.
core::Money storedAmount(const QSqlQuery& q, int column);
core::Status endOfRows(const QSqlQuery& q);

class PostingReader {
public:
    explicit PostingReader(Database& company) : m_db(company) {}

    core::Result<QList<MonthTotal>> monthTotals(const MonthRowFilter& filter) const;
    // How many opening rows ("00") accounting year `year` holds: only a closing writes them.
    core::Result<int> openingRowCount(const QString& years) const;
    // Credits − debits of one account's month row of a period (0 without one).
    core::Result<core::Money> periodNet(const QString& num_1, const QString& num_2,
                                        const core::Period& period) const;

    core::Result<QString> carryForwardDate(const QString& day) const;
    core::Result<QSqlQuery> entryBalances(const core::AccountRange& range, const QString& y,
                                          const QString& dayS, const QString& dayE,
                                          bool byGeneral) const;
    core::Result<QSqlQuery> monthRowSums(const core::AccountRange& range, const QString& ymFrom,
                                         const QString& ymTo) const;
    core::Result<QSqlQuery> entrySums(const core::AccountRange& range, const QString& dayA,
                                      const QString& dayB) const;
    core::Result<QSqlQuery> closingRows(const core::AccountRange& range) const;

private:
    Database& m_db;
};

} // namespace db
