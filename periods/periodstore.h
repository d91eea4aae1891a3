#pragma once
// periodstore.h: every statement of period processing (year-end closing, period lock, data
// deletion), with bound values only.
// Contract:
//   - Functions run on the connection they were given, inside the caller's transaction when
//     there is one; engine failures come back as the errors of db/sqlerror.h.
//   - Amounts are read as Money (core/money.h); rows are written through the row writer of
//     db/database.h, so the catalogue's field rules apply.
// The runs that use it: yearendclosing.h, periodlock.h, datadeletion.h.

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/money.h"
#include "core/result.h"

namespace db {
class Database;
}

namespace periods {

// The year-end figures of one balance-sheet sub-account (classes 1 to 3).
struct YearEndBalance {
    QString num_0;
    QString num_1;
    QString num_2;
    core::Money debit;
    core::Money credit;
    core::Money balance() const { return debit - credit; } // positive: a debit balance
};

// The voucher tables a deletion clears by date, in the order they are cleared.
enum class VoucherTable { Entries, Links, Lines, Headers }; // AcACC, AcCounter, AcNOTD, AcNOTH
inline constexpr VoucherTable kVoucherTables[] = {VoucherTable::Entries, VoucherTable::Links,
                                                  VoucherTable::Lines, VoucherTable::Headers};

class PeriodStore {
public:
    explicit PeriodStore(db::Database& db) : m_db(db) {}

    db::Database& database() { return m_db; }

    // --- Closing ---
    // Sums of the month rows "00" to "12" of period year `years` per sub-account of classes
    // 1 to 3 that is in the chart of accounts, ordered by group, account and sub-account.
    core::Result<QList<YearEndBalance>> yearEndBalances(const QString& years);
    // Credits minus debits of the sub-account's month rows of period year `years`.
    core::Result<core::Money> creditBalance(const QString& num_1, const QString& num_2,
                                            const QString& years);
    core::Result<bool> hasMonthRow(const QString& num_1, const QString& num_2, const QString& years,
                                   const QString& months);
    // The account is in the chart (codes compared ignoring letter case).
    // A ledger entry dated `notedate` with the text `memo` exists.
    core::Result<bool> hasEntry(const QString& notedate, const QString& memo);
    core::Status addMonthRow(const QVariantMap& row); // AcBLCE
    core::Status addEntry(const QVariantMap& row);    // AcACC
    // Sets fields of the one AcParam record.
    core::Status updateParam(const QVariantMap& values);

    // --- Taking a closing back ---
    // The "12" month rows of period year `years` that the closing's "本期損益" entries of
    // `closingDate` name, and every "00" row (balances and departments) of `nextYears`.
    core::Status removeClosingMonthRows(const QString& years, const QString& nextYears,
                                        const QString& closingDate);
    // The rows of kind "X" dated `from`..`to`.
    core::Status removeClosingVouchers(VoucherTable table, const QString& from, const QString& to);

    // --- Deleting a date range ---
    core::Status removeVouchersInRange(VoucherTable table, const QString& from, const QString& to);
    // Month rows of balances and departments of period year `years`, months `from`..`to`.
    core::Status removeMonthRows(const QString& years, const QString& fromMonth,
                                 const QString& toMonth);
    // Budget months and headers of period year `years`.
    core::Status removeBudgets(const QString& years);
    // Acquisition days of the asset register rows acquired `from`..`to`.
    core::Result<QStringList> assetDays(const QString& from, const QString& to);
    // The vouchers (entries, lines, headers) and detail rows of the assets acquired on `inday`;
    // `step` is called after each of the four statements.
    core::Status removeAssetVouchers(const QString& inday, const std::function<void()>& step);
    // Asset detail rows dated `from`..`to` and the register rows acquired then.
    core::Status removeAssetsInRange(const QString& from, const QString& to);
    // Clears the voucher numbers that the external database holds for `from`..`to` (its own
    // date texts); `step` is called after each of its six statements.
    static core::Status clearExternalVoucherNumbers(db::Database& external, const QString& from,
                                                    const QString& to,
                                                    const std::function<void()>& step);

private:
    db::Database& m_db;
};

} // namespace periods
