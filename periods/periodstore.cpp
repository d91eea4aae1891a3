// periodstore.cpp: the statements of period processing, each written once, in portable SQL.
// Invariants:
//   (1) Values are bound, never spliced into the text.
//   (2) Taking a closing back removes only what a closing wrote: its "X" rows, the "00" rows
//       of the year it opened, and the profit month rows its "本期損益" entries name; month
//       rows that vouchers posted in the neighbouring months stay.
// Contract: periodstore.h.

#include "periods/periodstore.h"

#include <QSqlQuery>

#include "db/database.h"

namespace periods {

namespace {

// Joins the chart (AcSBJD) to the month rows (AcBLCE) on account and sub-account and keeps classes
// whose group code starts with '1' to '3'. The `Dmoney - Cmoney <> 0` test runs on each row before
// SUM, so a month row that nets to zero adds nothing to either sum. Months '00' to '12' are
// compared as text, so the opening row '00' is included.
constexpr auto kYearEndBalances =
    "SELECT a.num_0, b.num_1, b.num_2, SUM(b.Dmoney) AS dmoney, SUM(b.Cmoney) AS cmoney "
    "FROM AcSBJD a, AcBLCE b "
    "WHERE a.num_1 = b.num_1 AND a.num_2 = b.num_2 "
    "AND substr(a.num_0, 1, 1) >= '1' AND substr(a.num_0, 1, 1) <= '3' "
    "AND b.Dmoney - b.Cmoney <> 0 "
    "AND b.Years = :years AND b.Months >= '00' AND b.Months <= '12' "
    "GROUP BY a.num_0, b.num_1, b.num_2 "
    "ORDER BY a.num_0, b.num_1, b.num_2";
// No Months filter: all month rows of the year, opening row included. Over no rows the SUMs come
// back as one row of NULLs.
constexpr auto kSubAccountSums = "SELECT SUM(Dmoney), SUM(Cmoney) FROM AcBLCE "
                                 "WHERE num_1 = :num_1 AND num_2 = :num_2 AND Years = :years";
// Counts rows of one exact month, so a caller can tell whether a row must be added or already
// exists.
constexpr auto kCountMonthRows =
    "SELECT COUNT(*) FROM AcBLCE "
    "WHERE num_1 = :num_1 AND num_2 = :num_2 AND Years = :years AND Months = :months";
constexpr auto kCountEntries =
    "SELECT COUNT(*) FROM AcACC WHERE notedate = :notedate AND memo = :memo";

// The correlated EXISTS removes only those December rows of `years` whose sub-account appears in
// an "X" entry dated `closingDate` with the profit memo. Other December rows posted by ordinary
// vouchers are kept.
constexpr auto kDeleteClosingProfitRows =
    "DELETE FROM AcBLCE WHERE Years = :years AND Months = '12' AND EXISTS ("
    "SELECT 1 FROM AcACC x WHERE x.num_1 = AcBLCE.num_1 AND x.num_2 = AcBLCE.num_2 "
    "AND x.notedate = :closingDate AND x.notedef = 'X' AND x.memo = :memo)";
// The opening rows of the year that the closing opened; AcDEPT's opening rows are removed next
// with the same binds.
constexpr auto kDeleteOpeningRows = "DELETE FROM AcBLCE WHERE Years = :years AND Months = '00'";
constexpr auto kDeleteOpeningDeptRows = "DELETE FROM AcDEPT WHERE Years = :years AND Months = '00'";
// Indexed by VoucherTable, so the order must stay Entries, Links, Lines, Headers. AcCounter spells
// its columns Notedate and Notedef.
constexpr const char* kDeleteClosingVouchers[] = {
    "DELETE FROM AcACC WHERE notedate >= :from AND notedate <= :to AND notedef = 'X'",
    "DELETE FROM AcCounter WHERE Notedate >= :from AND Notedate <= :to AND Notedef = 'X'",
    "DELETE FROM AcNOTD WHERE notedate >= :from AND notedate <= :to AND notedef = 'X'",
    "DELETE FROM AcNOTH WHERE notedate >= :from AND notedate <= :to AND notedef = 'X'",
};

// The same table order as kDeleteClosingVouchers, but without the notedef filter, so vouchers of
// every kind in the range go.
constexpr const char* kDeleteVouchersInRange[] = {
    "DELETE FROM AcACC WHERE notedate >= :from AND notedate <= :to",
    "DELETE FROM AcCounter WHERE Notedate >= :from AND Notedate <= :to",
    "DELETE FROM AcNOTD WHERE notedate >= :from AND notedate <= :to",
    "DELETE FROM AcNOTH WHERE notedate >= :from AND notedate <= :to",
};
// Months are two-digit text, so the range compares as text. A `fromMonth` of '00' also takes the
// opening rows.
constexpr const char* kDeleteMonthRows[] = {
    "DELETE FROM AcBLCE WHERE Years = :years AND Months >= :fromMonth AND Months <= :toMonth",
    "DELETE FROM AcDEPT WHERE Years = :years AND Months >= :fromMonth AND Months <= :toMonth",
};
// Budgets are removed by year only, whatever part of the year the range covers.
constexpr const char* kDeleteBudgets[] = {
    "DELETE FROM AcBUDD WHERE years = :years",
    "DELETE FROM AcBUDH WHERE years = :years",
};
// One row per register entry, so a day with several assets is listed more than once. A repeated
// day finds nothing left to delete.
constexpr auto kAssetDays = "SELECT Inday FROM AcAsst WHERE Inday >= :from AND Inday <= :to";
// The three voucher deletes find their vouchers through AcAsstD, so AcAsstD must be emptied last.
// Moved earlier, the subqueries would match nothing and the vouchers would stay.
constexpr const char* kDeleteAssetVouchers[] = {
    "DELETE FROM AcACC WHERE noteno IN (SELECT Aono FROM AcAsstD WHERE Inday = :inday)",
    "DELETE FROM AcNOTD WHERE noteno IN (SELECT Aono FROM AcAsstD WHERE Inday = :inday)",
    "DELETE FROM AcNOTH WHERE noteno IN (SELECT Aono FROM AcAsstD WHERE Inday = :inday)",
    "DELETE FROM AcAsstD WHERE Inday = :inday",
};
// Detail rows are chosen by Aoday, register rows by Inday.
constexpr const char* kDeleteAssetsInRange[] = {
    "DELETE FROM AcAsstD WHERE Aoday >= :from AND Aoday <= :to",
    "DELETE FROM AcAsst WHERE Inday >= :from AND Inday <= :to",
};
// Runs on the external database. Each table is filtered on its own date column and keeps its rows,
// with only VOUCHERNO emptied.
constexpr const char* kClearExternalVoucherNumbers[] = {
    "UPDATE OUTDATA SET VOUCHERNO = '' WHERE outdate >= :from AND outdate <= :to",
    "UPDATE INDATA SET VOUCHERNO = '' WHERE indate >= :from AND indate <= :to",
    "UPDATE INDATAB SET VOUCHERNO = '' WHERE inbdate >= :from AND inbdate <= :to",
    "UPDATE OUTDATB SET VOUCHERNO = '' WHERE outbdate >= :from AND outbdate <= :to",
    "UPDATE GMONEY SET VOUCHERNO = '' WHERE getmoneydate >= :from AND getmoneydate <= :to",
    "UPDATE PMONEY SET VOUCHERNO = '' WHERE paymoneydate >= :from AND paymoneydate <= :to",
};

const QString kProfitMemo = QStringLiteral("本期損益");

core::Money money(const QVariant& v) {
    return core::Money::fromStored(v.toDouble());
}

// The query result is dropped; only success or the engine error is passed on.
core::Status run(db::Database& db, const char* statement, const QVariantMap& binds) {
    auto q = db.exec(QString::fromLatin1(statement), binds);
    if (!q)
        return q.error();
    return {};
}

// False both when the query yields no row and when its first column is 0.
core::Result<bool> anyRow(db::Database& db, const char* statement, const QVariantMap& binds) {
    auto q = db.exec(QString::fromLatin1(statement), binds);
    if (!q)
        return q.error();
    return q->next() && q->value(0).toInt() > 0;
}

// Binds for the ':from' and ':to' placeholders used by the range statements.
QVariantMap range(const QString& from, const QString& to) {
    return {{QStringLiteral("from"), from}, {QStringLiteral("to"), to}};
}

} // namespace

// --- Closing ---

core::Result<QList<YearEndBalance>> PeriodStore::yearEndBalances(const QString& years) {
    // The value indexes read below follow the SELECT column order: num_0, num_1, num_2, dmoney,
    // cmoney.
    auto q = m_db.exec(QString::fromLatin1(kYearEndBalances), {{QStringLiteral("years"), years}});
    if (!q)
        return q.error();
    QList<YearEndBalance> rows;
    while (q->next())
        rows.append(YearEndBalance{q->value(0).toString(), q->value(1).toString(),
                                   q->value(2).toString(), money(q->value(3)), money(q->value(4))});
    return rows;
}

core::Result<core::Money> PeriodStore::creditBalance(const QString& num_1, const QString& num_2,
                                                     const QString& years) {
    auto q = m_db.exec(QString::fromLatin1(kSubAccountSums), {{QStringLiteral("num_1"), num_1},
                                                              {QStringLiteral("num_2"), num_2},
                                                              {QStringLiteral("years"), years}});
    if (!q)
        return q.error();
    if (!q->next())
        return core::Money();
    // Column 1 is the credit sum and column 0 the debit sum. Debits 500 and credits 800 give 300,
    // and all-NULL sums give 0.
    return money(q->value(1)) - money(q->value(0));
}

core::Result<bool> PeriodStore::hasMonthRow(const QString& num_1, const QString& num_2,
                                            const QString& years, const QString& months) {
    return anyRow(m_db, kCountMonthRows,
                  {{QStringLiteral("num_1"), num_1},
                   {QStringLiteral("num_2"), num_2},
                   {QStringLiteral("years"), years},
                   {QStringLiteral("months"), months}});
}

core::Result<bool> PeriodStore::hasEntry(const QString& notedate, const QString& memo) {
    return anyRow(m_db, kCountEntries,
                  {{QStringLiteral("notedate"), notedate}, {QStringLiteral("memo"), memo}});
}

core::Status PeriodStore::addMonthRow(const QVariantMap& row) {
    auto id = m_db.insert(QStringLiteral("AcBLCE"), row);
    if (!id)
        return id.error();
    return {};
}

core::Status PeriodStore::addEntry(const QVariantMap& row) {
    auto id = m_db.insert(QStringLiteral("AcACC"), row);
    if (!id)
        return id.error();
    return {};
}

// The empty filter updates every AcParam row. A count of zero means the table is empty, reported
// as NotFound rather than success.
core::Status PeriodStore::updateParam(const QVariantMap& values) {
    int affected = 0;
    if (auto s = m_db.update(QStringLiteral("AcParam"), values, {}, &affected); !s)
        return s;
    if (affected == 0)
        return core::makeError(core::ErrorCode::NotFound,
                               QStringLiteral("AcParam holds no record"));
    return {};
}

// --- Taking a closing back (2) ---

core::Status PeriodStore::removeClosingMonthRows(const QString& years, const QString& nextYears,
                                                 const QString& closingDate) {
    // The EXISTS looks up the closing's "X" entries, so this must run while they still exist,
    // before removeClosingVouchers(VoucherTable::Entries). Run afterwards, it would remove no
    // profit rows.
    if (auto s = run(m_db, kDeleteClosingProfitRows,
                     {{QStringLiteral("years"), years},
                      {QStringLiteral("closingDate"), closingDate},
                      {QStringLiteral("memo"), kProfitMemo}});
        !s)
        return s;
    // `nextYears` is the year whose '00' rows the closing wrote; balances and department rows are
    // cleared with the same bind.
    const QVariantMap next{{QStringLiteral("years"), nextYears}};
    if (auto s = run(m_db, kDeleteOpeningRows, next); !s)
        return s;
    return run(m_db, kDeleteOpeningDeptRows, next);
}

core::Status PeriodStore::removeClosingVouchers(VoucherTable table, const QString& from,
                                                const QString& to) {
    // The enum value is the array index; adding a VoucherTable needs a statement at the same
    // position.
    return run(m_db, kDeleteClosingVouchers[static_cast<int>(table)], range(from, to));
}

// --- Deleting a date range ---

core::Status PeriodStore::removeVouchersInRange(VoucherTable table, const QString& from,
                                                const QString& to) {
    return run(m_db, kDeleteVouchersInRange[static_cast<int>(table)], range(from, to));
}

core::Status PeriodStore::removeMonthRows(const QString& years, const QString& fromMonth,
                                          const QString& toMonth) {
    const QVariantMap binds{{QStringLiteral("years"), years},
                            {QStringLiteral("fromMonth"), fromMonth},
                            {QStringLiteral("toMonth"), toMonth}};
    // Stops at the first failure. Rows already deleted stay deleted unless the caller's
    // transaction is rolled back.
    for (const char* statement : kDeleteMonthRows)
        if (auto s = run(m_db, statement, binds); !s)
            return s;
    return {};
}

core::Status PeriodStore::removeBudgets(const QString& years) {
    // Detail rows first, then headers, each bound to the same year.
    for (const char* statement : kDeleteBudgets)
        if (auto s = run(m_db, statement, {{QStringLiteral("years"), years}}); !s)
            return s;
    return {};
}

core::Result<QStringList> PeriodStore::assetDays(const QString& from, const QString& to) {
    auto q = m_db.exec(QString::fromLatin1(kAssetDays), range(from, to));
    if (!q)
        return q.error();
    QStringList days;
    while (q->next())
        days << q->value(0).toString();
    return days;
}

core::Status PeriodStore::removeAssetVouchers(const QString& inday,
                                              const std::function<void()>& step) {
    // `step` runs after each successful statement, four per day, so progress can count four steps
    // for every day.
    for (const char* statement : kDeleteAssetVouchers) {
        if (auto s = run(m_db, statement, {{QStringLiteral("inday"), inday}}); !s)
            return s;
        if (step)
            step();
    }
    return {};
}

core::Status PeriodStore::removeAssetsInRange(const QString& from, const QString& to) {
    for (const char* statement : kDeleteAssetsInRange)
        if (auto s = run(m_db, statement, range(from, to)); !s)
            return s;
    return {};
}

// Static because it uses the external connection, not m_db. Its six statements commit or roll back
// with that connection's own transaction.
core::Status PeriodStore::clearExternalVoucherNumbers(db::Database& external, const QString& from,
                                                      const QString& to,
                                                      const std::function<void()>& step) {
    for (const char* statement : kClearExternalVoucherNumbers) {
        if (auto s = run(external, statement, range(from, to)); !s)
            return s;
        if (step)
            step();
    }
    return {};
}

} // namespace periods
