#pragma once
// reprocessstore.h: the statements of the ledger rebuild (reprocess.h): the four damage
// checks, the lines without a header, the offset amounts of lines and entries, and the
// clearing of the range's entries and month rows.
// Contract:
//   - Every value is a bound parameter; dates are `yyyymmdd` text, periods as stored.
//   - The store opens no transaction: the rebuild holds one around everything it writes.
//   - A voided voucher (outcode) counts as no voucher, as everywhere else.
// Entries and month rows themselves come from vouchers/bulkposting.h.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/money.h"
#include "core/result.h"
#include "vouchers/voucherstore.h"

namespace db {
class Database;
}

namespace reprocess {

// Rows of a check, as shown in its grid: the column names and the values as text.
struct CheckRows {
    QStringList columns;
    QList<QStringList> rows;
};

// A line number whose header is missing: one row per kind, number and date.
struct HeadlessVoucher {
    QString notedef, noteno, notedate, Cdate, Cuser;
};

// The total of the links of one side of a line.
struct LinkTotal {
    QString noteno, noteseq;
    core::Money amount;
};

// One month row's figures and its change stamp.
struct MonthRowFigures {
    QString key;      // deptno (AcDEPT only), num_1, num_2, Years, Months joined by '\t'
    QString matchKey; // the same as posting matches it (vouchers::monthRowMatchKey)
    double Dmoney = 0, debtno = 0, Cmoney = 0, creditno = 0;
    QString Udate;
    // The figures as amounts (to the ten-thousandth) and whole counts.
    vouchers::MonthDelta figures() const;
};

// The posting date of one ledger entry.
struct EntryStamp {
    QString notedef, noteno, noteseq, Cdate;
};

enum class MonthTable { Accounts, Departments }; // AcBLCE, AcDEPT

class ReprocessStore {
public:
    explicit ReprocessStore(db::Database& db) : m_db(db) {}

    // --- The four checks (nothing is changed) ---
    core::Result<CheckRows> headersWithoutLines(const QString& day1, const QString& day2);
    core::Result<CheckRows> invalidKinds(const QString& day1, const QString& day2);
    core::Result<CheckRows> linksWithoutVoucher(const QString& day1, const QString& day2);
    // Over the whole company: lines that both settle and are settled.
    core::Result<CheckRows> linesSettlingAndSettled();

    // --- Repairs ---
    core::Result<QList<HeadlessVoucher>> linesWithoutHeader(const QString& day1,
                                                            const QString& day2);
    core::Status clearLineOffsets(const QString& day1, const QString& day2);
    // Per line of a voucher dated in the range: the links it settles with.
    core::Result<QList<LinkTotal>> settlingTotals(const QString& day1, const QString& day2);
    // Acmoney of the line; the number of lines changed (0: no such line).
    core::Result<int> setLineOffset(const LinkTotal& total);
    // Per entry touched by a link of a voucher in the range: the links that settle it.
    core::Result<QList<LinkTotal>> settledTotals(const QString& day1, const QString& day2);
    core::Result<int> setEntrySettled(const LinkTotal& total);

    // --- Clearing ---
    core::Status deleteEntries(const QString& day1, const QString& day2); // year-end "X" stays
    // The range's entries (not "X") whose Cdate is not their voucher's stamp (Udate, else
    // Cdate): those a rebuild must not re-date.
    core::Result<QList<EntryStamp>> keptEntryStamps(const QString& day1, const QString& day2);
    core::Status setEntryStamp(const EntryStamp& stamp);
    core::Result<QList<MonthRowFigures>> monthRows(MonthTable table, const QString& years,
                                                   const QString& months);
    // Sets the figures (counts only on AcBLCE) and Udate of the row with that exact key.
    core::Status setMonthRowFigures(MonthTable table, const QString& key,
                                    const vouchers::MonthDelta& figures, const QString& udate);

private:
    db::Database& m_db;
};

} // namespace reprocess
