#pragma once
// voucherstore.h: every statement the voucher subsystem runs on a company database: vouchers
// (`AcNOTH`, `AcNOTD`), ledger entries (`AcACC`), month totals (`AcBLCE`, `AcDEPT`), offset
// links (`AcCounter`) and the look-ups the voucher rules need (`AcSBJD`, `Depart`, `project`,
// `AcAsst`, `AcAsstD`); and the six statements sent to the external purchase and sales
// database.
// Contract:
//   - Every value is a bound parameter; codes are compared without regard to letter case
//     where the system does so (accounts, departments, projects, month rows).
//   - Failures come back as the engine errors of db/sqlerror.h (KeyViolation 9729,
//     RequiredMissing 9732, Busy, Sql) naming the statement; rows written through the row
//     writers also get the field rules of db/database.h (TooWide, NotBig5).
//   - The store opens no transaction: the caller holds one (db/transaction.h) around writes
//     that belong together.
//   - Month totals change only by addition (addAccountTotal, addDepartmentTotal); a row is
//     inserted only by the caller after an addition found none.
// Rules that decide what is written: posting.h, voucherservice.h.

#include <memory>
#include <optional>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include "core/money.h"
#include "core/result.h"
#include "vouchers/voucher.h"

class QSqlQuery;

namespace db {
class Database;
struct TableDef;
} // namespace db

namespace shell {
struct CompanySettings;
}

namespace vouchers {

struct Account {
    QString num_1;
    QString num_2;
    QString CName;
    bool dptma = false;  // department management
    bool detail = false; // control account (on a "000" row)
};

// One `AcACC` row.
struct LedgerEntry {
    QString num_1, num_2, notedate, notedef, noteno, noteseq;
    QString memo, DC;
    core::Money Moneys;
    QString deptno, prjno;
    QString Cdate; // the only stamp posting writes
    core::Money Acmoney;
};

// The key and calendar fields of one month row, and the change to apply.
struct MonthRowKey {
    QString deptno; // AcDEPT only
    QString num_1, num_2, Years, Months, acyear, acmonth;
};
struct MonthDelta {
    core::Money debit;
    int debitCount = 0; // AcBLCE only
    core::Money credit;
    int creditCount = 0; // AcBLCE only
    MonthDelta& operator+=(const MonthDelta& other);
    friend bool operator==(const MonthDelta&, const MonthDelta&) = default;
};
// One row's change among those of a voucher (addAccountTotals, addDepartmentTotals): the sum
// of `sources` lines or cash sides that meet on the row.
struct MonthChange {
    MonthRowKey key;
    MonthDelta delta;
    int sources = 1;
};

// One `AcCounter` row: line (Notedef, Noteno, Noteseq) settles Acmoney of the entry
// (Dnotedef, Dnoteno, Dnoteseq).
struct OffsetLink {
    QString Notedef, Noteno, Noteseq;
    QString Dnotedef, Dnoteno, Dnoteseq;
    core::Money Acmoney;
    QString Notedate;
};

struct HeaderFilter {
    std::optional<VoucherKind> kind;
    QString from; // yyyymmdd, inclusive; empty: no bound
    QString to;
};

class VoucherStore {
public:
    explicit VoucherStore(db::Database& db);
    ~VoucherStore();
    VoucherStore(const VoucherStore&) = delete;
    VoucherStore& operator=(const VoucherStore&) = delete;

    db::Database& database() { return m_db; }

    // --- Vouchers ---
    // Header and lines (in line order); nullopt when no header has that kind and number.
    core::Result<std::optional<Voucher>> voucher(const QString& notedef, const QString& noteno);
    // Headers in kind, number order.
    core::Result<QList<VoucherHeader>> headers(const HeaderFilter& filter);
    // The largest number that begins with `prefix` (compared exactly, all kinds); nullopt
    // when there is none.
    core::Result<std::optional<QString>> lastNumberWithPrefix(const QString& prefix);
    core::Status insertHeader(const VoucherHeader& header);
    core::Status updateHeader(const VoucherHeader& header);
    core::Status deleteHeader(const QString& notedef, const QString& noteno);
    core::Status insertLine(const VoucherLine& line);
    // The lines of one voucher, many rows per statement.
    core::Status insertLines(const QList<VoucherLine>& lines);
    core::Status deleteLines(const QString& notedef, const QString& noteno);
    core::Status updateLineText(const VoucherLine& line); // memo and change stamps
    // The line's text as insertLine() would store it: too wide or not Big5 is refused.
    core::Status checkLineText(const VoucherLine& line);

    // --- Period settings ---
    // Overwrites NowY, StartM, CloseY and CloseM of `settings` with what AcParam holds now
    // (read again inside a writing transaction, after vouchers::shareBooks()).
    core::Status readPeriodBounds(shell::CompanySettings& settings);

    // --- Look-ups of the voucher rules ---
    core::Result<std::optional<Account>> account(const QString& num_1, const QString& num_2);
    // The account's `CName` for display; empty for no account or a failed look-up.
    QString accountName(const QString& num_1, const QString& num_2);
    core::Result<bool> departmentExists(const QString& deptno);
    core::Result<bool> projectExists(const QString& prjno);
    // While on, the three look-ups above answer each code once and then from memory (an
    // import, where every voucher asks the same few codes); turning it off forgets them.
    void keepLookups(bool on);
    // The number in `Noteno1` or `NowNoteno` of `AcAsst`, or in `Aono` of `AcAsstD`.
    core::Result<bool> isAssetVoucher(const QString& noteno);
    // The number in `Aono` of `AcAsstD` (a depreciation voucher).
    core::Result<bool> isDepreciationVoucher(const QString& noteno);

    // --- Ledger entries ---
    core::Status insertEntry(const LedgerEntry& entry);
    // The entries of one voucher, many rows per statement.
    core::Status insertEntries(const QList<LedgerEntry>& entries);
    core::Status deleteEntries(const QString& notedef, const QString& noteno);
    core::Status updateEntryText(const QString& notedef, const QString& noteno,
                                 const QString& noteseq, const QString& memo);
    // Acmoney := Acmoney - amount on the entry of that kind, number and line.
    core::Status reduceEntrySettled(const QString& notedef, const QString& noteno,
                                    const QString& noteseq, core::Money amount);

    // --- Month totals (delta statements) ---
    // Adds `delta` to the row of the key (compared ignoring case) and stamps Udate; returns
    // the number of rows changed (0: no such row).
    core::Result<int> addAccountTotal(const MonthRowKey& key, const MonthDelta& delta,
                                      const QString& udate);
    // A new row holding `delta`, stamped CDate (and Udate, which posting leaves empty); one a
    // concurrent save created meanwhile gets the delta added.
    core::Status insertAccountTotal(const MonthRowKey& key, const MonthDelta& delta,
                                    const QString& cdate, const QString& udate = {});
    core::Result<int> addDepartmentTotal(const MonthRowKey& key, const MonthDelta& delta,
                                         const QString& udate);
    core::Status insertDepartmentTotal(const MonthRowKey& key, const MonthDelta& delta,
                                       const QString& cdate, const QString& udate = {});
    // Every change of a voucher in one statement: each is added to the row of its key
    // (compared ignoring case) and stamps Udate; a key without a row gets a new row holding
    // the change, stamped CDate, when `createMissing`, and is passed over otherwise. A new
    // row of more than one source is stamped Udate as well, as when the first source created
    // it and the next changed it. The keys must differ from one another ignoring case (a
    // server refuses to change a row twice in one statement).
    core::Status addAccountTotals(const QList<MonthChange>& changes, const QString& stamp,
                                  bool createMissing);
    core::Status addDepartmentTotals(const QList<MonthChange>& changes, const QString& stamp,
                                     bool createMissing);

    // --- Offset links ---
    // Links in which the line is the settling side.
    core::Result<QList<OffsetLink>> settlingLinks(const QString& notedef, const QString& noteno,
                                                  const QString& noteseq);
    // How many links settle the entry of that line.
    core::Result<int> settledLinkCount(const QString& notedef, const QString& noteno,
                                       const QString& noteseq);
    // Links with the number on either side, any kind.
    core::Result<int> linkCountOfNumber(const QString& noteno);
    // Sum of the links that settle each line of a voucher, by line number text.
    core::Result<QHash<QString, core::Money>> settledAmounts(const QString& notedef,
                                                             const QString& noteno);
    core::Status deleteSettlingLinks(const QString& notedef, const QString& noteno,
                                     const QString& noteseq);
    // The same three for every line of a stored voucher at once.
    core::Result<QList<OffsetLink>> settlingLinksOfVoucher(const QString& notedef,
                                                           const QString& noteno);
    core::Result<int> settledLinkCountOfVoucher(const QString& notedef, const QString& noteno);
    core::Status deleteSettlingLinksOfVoucher(const QString& notedef, const QString& noteno);

private:
    // The statement, prepared once per store and reused.
    core::Result<QSqlQuery*> prepared(const char* statement);
    core::Result<QSqlQuery*> run(const char* statement, const QVariantList& values);
    core::Result<int> count(const char* statement, const QVariantList& values);
    core::Result<QList<OffsetLink>> linksOf(const char* statement, const QVariantList& values);
    core::Result<bool> exists(const char* statement, const QString& code,
                              QHash<QString, bool>& kept);
    // Catalogue field values of one row, in catalogue order.
    using FieldValues = QList<std::pair<const char*, QVariant>>;
    core::Status insertRow(const char* table, const FieldValues& row);
    // Rows of one table, up to kRowsPerStatement in each statement.
    core::Status insertRows(const char* table, const QList<FieldValues>& rows);
    struct MonthTable;
    core::Status addMonthRows(const MonthTable& table, const QList<MonthChange>& changes,
                              const QString& stamp, bool createMissing);
    static QByteArray monthRowsStatement(const db::TableDef& table, const MonthTable& month,
                                         int rows);
    // The values of `row` as stored (field rules), appended to `values`.
    static core::Status appendStored(const db::TableDef& table, const FieldValues& row,
                                     QVariantList& values);
    // The row, or its amounts added to the row of the same key (db::upsertStatement).
    core::Status addRow(const char* table, const FieldValues& row, const QStringList& addFields,
                        const QStringList& setFields);
    core::Status writeRow(const db::TableDef& table, const FieldValues& row,
                          const QByteArray& statement);

    db::Database& m_db;
    QHash<QByteArray, std::shared_ptr<QSqlQuery>> m_prepared;
    bool m_keepLookups = false;
    QHash<QString, std::optional<Account>> m_accounts; // by num_1 + '/' + num_2
    QHash<QString, bool> m_departments, m_projects;
    QHash<QString, QByteArray> m_insertStatements; // by table, and rows after a '/'
    QHash<QString, QByteArray> m_addStatements;
};

// The external purchase and sales database: sets VOUCHERNO to NULL wherever it is the
// voucher number, in INDATA, INDATAB, OUTDATA, OUTDATB, GMONEY and PMONEY, one after the
// other. The first failure stops and is returned.
core::Status clearExternalReferences(db::Database& external, const QString& noteno);

} // namespace vouchers
