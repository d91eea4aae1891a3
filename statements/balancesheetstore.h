#pragma once
// balancesheetstore.h: what the balance sheets read: the fiscal-year start, the balances of
// the balance-sheet accounts (classes 1 to 3) and the year's profit from the posted entries
// of AcACC (the definition), and the names of accounts, classes and groups. The same figures
// from the month rows come through the posting reader it carries (db/postingreader.h).
// Invariants:
//   (1) Dates are stored yyyymmdd texts; an empty start date is no lower bound.
//   (2) The year-end profit entry of a closing ("999" / "本期損益") is left out of the
//       balances: the statements add the year's profit to the profit account themselves, so
//       the entry would count the profit twice (balancesheet.h).
// Statements: balancesheetstore.cpp.

#include <QHash>
#include <QList>
#include <QString>

#include "core/money.h"
#include "core/result.h"
#include "db/postingreader.h"

namespace statements {

// The sum of one account, sub-account and side over a date range.
struct LedgerSum {
    QString num_1;
    QString num_2;
    bool debit = true; // DC "借"
    core::Money moneys;
};

class BalanceSheetStore {
public:
    explicit BalanceSheetStore(db::Database& company) : m_db(company), m_postings(company) {}

    const db::PostingReader& postings() const { return m_postings; }

    // The date of the latest carried-forward entry ("999" / "上期結轉") on or before `day`;
    // empty when there is none.
    core::Result<QString> fiscalStart(const QString& day) const;
    // Sums of the entries of accounts "1".."3" dated from `day1` to `day2`, by account,
    // sub-account and side, ordered by account and sub-account.
    core::Result<QList<LedgerSum>> balances(const QString& day1, const QString& day2) const;
    // Credits minus debits of every account from "4" upward dated from `day1` to `day2`.
    core::Result<core::Money> profit(const QString& day1, const QString& day2) const;
    // AcSBJD names by accountKey(num_1, num_2).
    core::Result<QHash<QString, QString>> accountNames() const;
    // AcSBJH names (trimmed) by num_0.
    core::Result<QHash<QString, QString>> groupNames() const;

    static QString accountKey(const QString& num_1, const QString& num_2);

private:
    db::Database& m_db;
    db::PostingReader m_postings;
};

} // namespace statements
