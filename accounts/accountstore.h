#pragma once
// accountstore.h: every statement the chart of accounts runs, on the company connection and
// (for the stock system's customer table) on the external one.
//
// Contract:
//   - Codes are compared without regard to letter case (upper(x) = upper(:v)); the group
//     tree join of the account list compares `num_0` as stored.
//   - Writes go through db::Database::insert/update/remove, so the storage rules hold: an
//     existing key is ErrorCode::KeyViolation (9729), an empty required field
//     ErrorCode::RequiredMissing (9732), an over-wide code ErrorCode::TooWide.
//   - Every failed statement is an Error naming it, with the engine's text (db/sqlerror.h).
//   - The *Query() functions give an active, scrollable query for a read-only grid model
//     (QSqlQueryModel::setQuery); the list functions give values.
// The rules that decide what to run: accountrules.h. The picker's condition: accountpicker.h.

#include <optional>

#include <QList>
#include <QSqlQuery>
#include <QString>

#include "accounts/account.h"
#include "core/result.h"
#include "db/transaction.h"

class QSqlRecord;

namespace db {
class Database;
}

namespace accounts {

// What the account picker's query selects (its condition comes from accountpicker.h).
struct PickerFilter {
    QString classDigit; // a class tab: accounts whose group begins with this digit, or
    QString num_1;      // the search panel: prefixes of the filled edits, joined with AND
    QString num_2;
    QString CName;

    bool isClass() const { return !classDigit.isEmpty(); }
};

// The column of the stock system's customer table that holds an account, by ledger code.
enum class CustomerAccountColumn {
    GETACCNO1,
    GETACCNO2,
    GETACCNO3,
    PAYACCNO1,
    PAYACCNO2,
    PAYACCNO3
};

class AccountStore {
public:
    explicit AccountStore(db::Database& company) : m_db(company) {}

    // A transaction on the company connection for one user action.
    db::Transaction transaction();

    // --- Groups (AcSBJH) ---
    // The groups of a class ("1" .. "8"), by group code (qrySBJH).
    core::Result<QSqlQuery> groupsOfClassQuery(const QString& classDigit) const;
    core::Result<QList<AccountGroup>> groupsOfClass(const QString& classDigit) const;
    core::Result<std::optional<AccountGroup>> group(const QString& num_0) const;

    // --- Accounts (AcSBJD) ---
    // The accounts of one group by ledger and sub-account code (qrySBJD).
    core::Result<QSqlQuery> accountsOfGroupQuery(const QString& num_0) const;
    core::Result<QList<Account>> accountsOfGroup(const QString& num_0) const;
    core::Result<std::optional<Account>> account(const AccountKey& key) const;
    // Every account with these codes, in any group (Qsbjd).
    core::Result<QList<Account>> accountsWithCodes(const QString& num_1,
                                                   const QString& num_2) const;
    // Rows of a general-ledger account within its group: its "000" row and its sub-accounts
    // (qrySBJD1).
    core::Result<int> rowsOfLedger(const QString& num_0, const QString& num_1) const;

    // --- Uses of an account ---
    core::Result<int> voucherLineUses(const QString& num_1, const QString& num_2) const;   // AcNOTD
    core::Result<int> voucherHeaderUses(const QString& num_1, const QString& num_2) const; // AcNOTH
    core::Result<int> budgetUses(const QString& num_1, const QString& num_2) const;        // AcBUDD

    // --- Writes ---
    core::Status insert(const Account& account);
    // Rewrites the row that had the key `before` (ErrorCode::NotFound when none).
    core::Status update(const AccountKey& before, const Account& account);
    // Deletes the row with the key (ErrorCode::NotFound when none).
    core::Status remove(const AccountKey& key);
    // Sets `detail` and `Udate` of the "000" row of a ledger code (ErrorCode::NotFound when
    // the row does not exist).
    core::Status setDetail(const QString& num_0, const QString& num_1, bool detail,
                           const QString& udate);

    // --- Picker (qrySBJD2): accounts with their group's name as CName_1 ---
    core::Result<QSqlQuery> pickerQuery(const PickerFilter& filter) const;
    core::Result<QList<AccountWithGroup>> pickerAccounts(const PickerFilter& filter) const;

    // --- Account list (qryList): groups outer-joined with their accounts ---
    core::Result<QSqlQuery> accountListQuery(bool withSubAccounts) const;

    // --- The stock system's customer table, on the external connection ---
    // Clears `column` of the customer `customerId` where it holds `accountCode`.
    static core::Status clearCustomerAccount(db::Database& external, CustomerAccountColumn column,
                                             const QString& accountCode, const QString& customerId);

    // Reads the current row of a query over AcSBJD columns (a grid model's record too).
    static Account accountFrom(const QSqlQuery& query);
    static Account accountFrom(const QSqlRecord& record);

private:
    core::Result<QSqlQuery> scrollable(const QString& what, const QString& statement,
                                       const QVariantMap& binds) const;
    core::Result<int> count(const QString& statement, const QString& num_1,
                            const QString& num_2) const;

    db::Database& m_db;
};

} // namespace accounts
