// accountstore.cpp: the statements of the chart of accounts, each beside the one function that
// runs it.
// Invariants:
//   (1) Values reach SQL only as bound parameters; the picker's condition is assembled from
//       the fixed fragments below, never from typed text.
//   (2) Codes compare without regard to letter case.
//   (3) Account-list rows come in group, ledger, sub-account order with a group that has no
//       accounts in its own place (the outer join's empty account columns sort first within
//       the group on every engine).
//   (4) The picker's typed texts match as literal prefixes, ASCII letters without regard to
//       case, alike on every engine: the text is folded here (ASCII only, as upper() folds
//       a column on both engines) and its wildcards are escaped with an explicit ESCAPE, as
//       one engine's LIKE ignores ASCII case and has no escape character and the other's
//       minds case and escapes with a backslash.
// The rules that decide what runs: accountrules.cpp.

#include "accounts/accountstore.h"

#include <QSqlRecord>
#include <QStringList>
#include <QVariantMap>

#include "accounts/scrollablequery.h"
#include "db/database.h"

namespace accounts {

namespace {

// Groups whose code begins with the bound class digit, in group-code order. groupsOfClassQuery and
// groupsOfClass run the same text, so the scrollable and the list read return the same rows.
constexpr auto kGroupsOfClass = "SELECT num_p, num_0, CName, FName, Memo FROM AcSBJH "
                                "WHERE substr(num_0, 1, 1) = :acclevel ORDER BY num_0";
// Both sides are folded with upper() (invariant 2), so a typed "a1" finds a stored "A1". At most
// one row is read from the result.
constexpr auto kGroup = "SELECT num_p, num_0, CName, FName, Memo FROM AcSBJH "
                        "WHERE upper(num_0) = upper(:num_0)";

// The column list is a macro so that it can be pasted into the constant statements at compile
// time. Its names are the ones accountFrom reads by name, so a column added here must also be read
// there.
#define ACCOUNT_COLUMNS                                                                            \
    "num_0, num_1, num_2, CName, FName, dptma, detail, memo, code, Cdate, Cuser, Udate, Uuser"

constexpr auto kAccountsOfGroup = "SELECT " ACCOUNT_COLUMNS " FROM AcSBJD "
                                  "WHERE upper(num_0) = upper(:num_0) "
                                  "ORDER BY num_0, num_1, num_2";
// Reads one account by its full key, with each of the three codes compared without regard to case.
constexpr auto kAccount = "SELECT " ACCOUNT_COLUMNS " FROM AcSBJD "
                          "WHERE upper(num_0) = upper(:num_0) AND upper(num_1) = upper(:num_1) "
                          "AND upper(num_2) = upper(:num_2)";
// No group condition, so the same ledger and sub-account codes in two groups both come back. The
// rows are ordered by group first.
constexpr auto kAccountsWithCodes = "SELECT " ACCOUNT_COLUMNS " FROM AcSBJD "
                                    "WHERE upper(num_1) = upper(:num_1) "
                                    "AND upper(num_2) = upper(:num_2) "
                                    "ORDER BY num_0, num_1, num_2";
// count(num_1) counts the group's rows for this ledger that have a non-null num_1. When the
// general-ledger row exists it counts too, so a ledger with one sub-account counts 2.
constexpr auto kRowsOfLedger = "SELECT count(num_1) FROM AcSBJD "
                               "WHERE upper(num_0) = upper(:num_0) "
                               "AND upper(num_1) = upper(:num_1)";

// The three use counts match num_1 and num_2 only, never the group. A use under any group
// therefore counts against every group's account with those codes.
constexpr auto kVoucherLineUses = "SELECT count(*) FROM AcNOTD "
                                  "WHERE upper(num_1) = upper(:num_1) "
                                  "AND upper(num_2) = upper(:num_2)";
constexpr auto kVoucherHeaderUses = "SELECT count(*) FROM AcNOTH "
                                    "WHERE upper(num_1) = upper(:num_1) "
                                    "AND upper(num_2) = upper(:num_2)";
constexpr auto kBudgetUses = "SELECT count(*) FROM AcBUDD "
                             "WHERE upper(num_1) = upper(:num_1) "
                             "AND upper(num_2) = upper(:num_2)";

// The accounts-with-groups query: the fixed head, one condition, the fixed tail.
constexpr auto kPickerHead =
    "SELECT d.num_0, d.num_1, d.num_2, d.CName, d.FName, d.dptma, d.detail, d.memo, d.code, "
    "d.Cdate, d.Cuser, d.Udate, d.Uuser, h.CName AS CName_1 FROM AcSBJD d, AcSBJH h WHERE ";
// The join condition comes after the one condition or the AND-joined conditions. It compares num_0
// plainly, not through upper().
constexpr auto kPickerTail = " AND d.num_0 = h.num_0 ORDER BY d.num_0, d.num_1, d.num_2";
// The class condition compares the first character of the group code with the bound digit.
// pickerQuery uses it instead of the prefix conditions whenever the filter is a class filter.
constexpr auto kPickerClass = "substr(d.num_0, 1, 1) = :acclevel";
// Prefix matches (invariant 4): the bound pattern is already folded and escaped.
constexpr auto kPickerLedgerPrefix = "upper(d.num_1) LIKE :num_1 ESCAPE '!'";
// The sub-account prefix. It is bound as :num_2 with a pattern that prefixPattern has already
// folded and escaped.
constexpr auto kPickerSubPrefix = "upper(d.num_2) LIKE :num_2 ESCAPE '!'";
// CName passes through upper() like the codes. Only ASCII letters in the typed text are folded, so
// other characters must match as typed.
constexpr auto kPickerNamePrefix = "upper(d.CName) LIKE :CName ESCAPE '!'";

// The account columns are aliased (num_0_1, CName_1, FName_1, memo_1) so they do not clash with
// the group's columns of the same names. The trailing space lets the WHERE or ORDER BY follow
// directly.
#define ACCOUNT_LIST_SELECT                                                                        \
    "SELECT a.num_p, a.num_0, a.CName, a.FName, a.Memo, b.num_0 AS num_0_1, b.num_1, b.num_2, "    \
    "b.CName AS CName_1, b.FName AS FName_1, b.dptma, b.detail, b.memo AS memo_1, b.code "         \
    "FROM AcSBJH a LEFT OUTER JOIN AcSBJD b ON a.num_0 = b.num_0 "
// coalesce turns the empty account columns of an unmatched group into '', which sorts before any
// code. Each engine would otherwise place NULLs in its own way (invariant 3).
#define ACCOUNT_LIST_ORDER "ORDER BY a.num_0, coalesce(b.num_1, ''), coalesce(b.num_2, '')"
constexpr auto kAccountListAll = ACCOUNT_LIST_SELECT ACCOUNT_LIST_ORDER;
// Only the general-ledger rows are kept, with :sub bound to kGeneralLedgerSub by accountListQuery.
constexpr auto kAccountListLedger = ACCOUNT_LIST_SELECT "WHERE b.num_2 = :sub " ACCOUNT_LIST_ORDER;

// The stock system's customer table: one statement per column, as the column is fixed text.
constexpr auto kClearGet1 = "UPDATE cusfac SET GETACCNO1 = '' "
                            "WHERE GETACCNO1 = :account AND CUSFACID = :customer";
// Each clear statement blanks its column only while it still holds the deleted account's code, and
// only for the one customer. The other five columns follow the same pattern.
constexpr auto kClearGet2 = "UPDATE cusfac SET GETACCNO2 = '' "
                            "WHERE GETACCNO2 = :account AND CUSFACID = :customer";
constexpr auto kClearGet3 = "UPDATE cusfac SET GETACCNO3 = '' "
                            "WHERE GETACCNO3 = :account AND CUSFACID = :customer";
constexpr auto kClearPay1 = "UPDATE cusfac SET PAYACCNO1 = '' "
                            "WHERE PAYACCNO1 = :account AND CUSFACID = :customer";
constexpr auto kClearPay2 = "UPDATE cusfac SET PAYACCNO2 = '' "
                            "WHERE PAYACCNO2 = :account AND CUSFACID = :customer";
constexpr auto kClearPay3 = "UPDATE cusfac SET PAYACCNO3 = '' "
                            "WHERE PAYACCNO3 = :account AND CUSFACID = :customer";

// Every statement constant is UTF-8 text and becomes a QString here at the point of use.
QString text(const char* statement) {
    return QString::fromUtf8(statement);
}

// A LIKE pattern matching the typed text as a prefix (invariant 4).
QString prefixPattern(const QString& typed) {
    // The typed text "a_1" traces to "A", then "!_" with the wildcard escaped, then "1", then the
    // trailing "%", giving "A!_1%". A typed "!" becomes "!!". Empty text gives "%", but
    // pickerQuery never calls this with empty text.
    QString pattern;
    // Plus two is only a capacity hint; each escaped character adds one more.
    pattern.reserve(typed.size() + 2);
    for (QChar c : typed) {
        if (c == u'!' || c == u'%' || c == u'_')
            pattern += u'!';
        // Only a to z are folded, by subtracting the distance between 'a' and 'A'. Other
        // characters, including full-width letters, are copied unchanged.
        pattern += (c >= u'a' && c <= u'z') ? QChar(c.unicode() - (u'a' - u'A')) : c;
    }
    return pattern + u'%';
}

// Values are read by position: num_p, num_0, CName, FName, Memo, in the select order of
// kGroupsOfClass and kGroup. Reordering either column list breaks this.
AccountGroup groupFrom(const QSqlQuery& q) {
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
            q.value(3).toString(), q.value(4).toString()};
}

// The keys are AcSBJD's column names. Every column is written, including the three codes and all
// four stamps, so an update also moves the row to its new codes.
QVariantMap rowOf(const Account& a) {
    return {{QStringLiteral("num_0"), a.num_0},   {QStringLiteral("num_1"), a.num_1},
            {QStringLiteral("num_2"), a.num_2},   {QStringLiteral("CName"), a.CName},
            {QStringLiteral("FName"), a.FName},   {QStringLiteral("dptma"), a.dptma},
            {QStringLiteral("detail"), a.detail}, {QStringLiteral("memo"), a.memo},
            {QStringLiteral("code"), a.code},     {QStringLiteral("Cdate"), a.Cdate},
            {QStringLiteral("Cuser"), a.Cuser},   {QStringLiteral("Udate"), a.Udate},
            {QStringLiteral("Uuser"), a.Uuser}};
}

// The key names match the :num_0, :num_1 and :num_2 placeholders of kAccount, and also serve as
// the WHERE columns of update and remove.
QVariantMap whereOf(const AccountKey& key) {
    return {{QStringLiteral("num_0"), key.num_0},
            {QStringLiteral("num_1"), key.num_1},
            {QStringLiteral("num_2"), key.num_2}};
}

QVariantMap codeBinds(const QString& num_1, const QString& num_2) {
    return {{QStringLiteral("num_1"), num_1}, {QStringLiteral("num_2"), num_2}};
}

// A failed query passes its error through unchanged. Otherwise every row is read forward, and an
// empty result gives an empty list, not an error.
template <typename T, typename Read>
core::Result<QList<T>> readAll(core::Result<QSqlQuery> query, Read read) {
    if (!query)
        return query.error();
    QList<T> rows;
    while (query->next())
        rows << read(*query);
    return rows;
}

// Column names cannot be bound as parameters, so each column has its own fixed statement. A value
// outside the six cases falls back to the GETACCNO1 statement.
const char* clearStatement(CustomerAccountColumn column) {
    switch (column) {
    case CustomerAccountColumn::GETACCNO1:
        return kClearGet1;
    case CustomerAccountColumn::GETACCNO2:
        return kClearGet2;
    case CustomerAccountColumn::GETACCNO3:
        return kClearGet3;
    case CustomerAccountColumn::PAYACCNO1:
        return kClearPay1;
    case CustomerAccountColumn::PAYACCNO2:
        return kClearPay2;
    case CustomerAccountColumn::PAYACCNO3:
        return kClearPay3;
    }
    return kClearGet1;
}

} // namespace

db::Transaction AccountStore::transaction() {
    return db::Transaction(m_db);
}

// Columns are read by name, so the same reader serves kAccount's rows and the picker's joined
// rows. The picker aliases the group's name as CName_1, so "CName" here is the account's own name.
Account AccountStore::accountFrom(const QSqlRecord& r) {
    auto s = [&](const char* name) { return r.value(QLatin1String(name)).toString(); };
    auto b = [&](const char* name) { return r.value(QLatin1String(name)).toBool(); };
    Account a;
    a.num_0 = s("num_0");
    a.num_1 = s("num_1");
    a.num_2 = s("num_2");
    a.CName = s("CName");
    a.FName = s("FName");
    // dptma, detail and code are flags read through toBool. A column absent from the record reads
    // as false, and an absent text column reads as an empty string.
    a.dptma = b("dptma");
    a.detail = b("detail");
    a.memo = s("memo");
    a.code = b("code");
    a.Cdate = s("Cdate");
    a.Cuser = s("Cuser");
    a.Udate = s("Udate");
    a.Uuser = s("Uuser");
    return a;
}

Account AccountStore::accountFrom(const QSqlQuery& q) {
    return accountFrom(q.record());
}

// Every scrollable result goes through scrollableQuery with a label naming the table and the
// query.
core::Result<QSqlQuery> AccountStore::scrollable(const QString& what, const QString& statement,
                                                 const QVariantMap& binds) const {
    return scrollableQuery(m_db, what, statement, binds);
}

// --- Groups ---

core::Result<QSqlQuery> AccountStore::groupsOfClassQuery(const QString& classDigit) const {
    return scrollable(QStringLiteral("AcSBJH.groupsOfClass"), text(kGroupsOfClass),
                      {{QStringLiteral("acclevel"), classDigit}});
}

core::Result<QList<AccountGroup>> AccountStore::groupsOfClass(const QString& classDigit) const {
    return readAll<AccountGroup>(
        m_db.exec(text(kGroupsOfClass), {{QStringLiteral("acclevel"), classDigit}}), groupFrom);
}

// An empty optional means no such group, as distinct from an Error for a failed query. Only the
// first row is used.
core::Result<std::optional<AccountGroup>> AccountStore::group(const QString& num_0) const {
    auto q = m_db.exec(text(kGroup), {{QStringLiteral("num_0"), num_0}});
    if (!q)
        return q.error();
    if (!q->next())
        return std::optional<AccountGroup>();
    return std::optional<AccountGroup>(groupFrom(*q));
}

// --- Accounts ---

core::Result<QSqlQuery> AccountStore::accountsOfGroupQuery(const QString& num_0) const {
    return scrollable(QStringLiteral("AcSBJD.accountsOfGroup"), text(kAccountsOfGroup),
                      {{QStringLiteral("num_0"), num_0}});
}

core::Result<QList<Account>> AccountStore::accountsOfGroup(const QString& num_0) const {
    return readAll<Account>(m_db.exec(text(kAccountsOfGroup), {{QStringLiteral("num_0"), num_0}}),
                            [](const QSqlQuery& q) { return accountFrom(q); });
}

// The same three-way outcome as group: an Error, no account, or the first matching row.
core::Result<std::optional<Account>> AccountStore::account(const AccountKey& key) const {
    auto q = m_db.exec(text(kAccount), whereOf(key));
    if (!q)
        return q.error();
    if (!q->next())
        return std::optional<Account>();
    return std::optional<Account>(accountFrom(*q));
}

core::Result<QList<Account>> AccountStore::accountsWithCodes(const QString& num_1,
                                                             const QString& num_2) const {
    return readAll<Account>(m_db.exec(text(kAccountsWithCodes), codeBinds(num_1, num_2)),
                            [](const QSqlQuery& q) { return accountFrom(q); });
}

// A result with no row counts as 0. The statement passed in must bind exactly :num_1 and :num_2.
core::Result<int> AccountStore::count(const QString& statement, const QString& num_1,
                                      const QString& num_2) const {
    auto q = m_db.exec(statement, codeBinds(num_1, num_2));
    if (!q)
        return q.error();
    return q->next() ? q->value(0).toInt() : 0;
}

core::Result<int> AccountStore::rowsOfLedger(const QString& num_0, const QString& num_1) const {
    auto q = m_db.exec(text(kRowsOfLedger),
                       {{QStringLiteral("num_0"), num_0}, {QStringLiteral("num_1"), num_1}});
    if (!q)
        return q.error();
    return q->next() ? q->value(0).toInt() : 0;
}

// --- Uses ---

core::Result<int> AccountStore::voucherLineUses(const QString& num_1, const QString& num_2) const {
    return count(text(kVoucherLineUses), num_1, num_2);
}

core::Result<int> AccountStore::voucherHeaderUses(const QString& num_1,
                                                  const QString& num_2) const {
    return count(text(kVoucherHeaderUses), num_1, num_2);
}

core::Result<int> AccountStore::budgetUses(const QString& num_1, const QString& num_2) const {
    return count(text(kBudgetUses), num_1, num_2);
}

// --- Writes ---

core::Status AccountStore::insert(const Account& account) {
    // The id that insert returns is dropped; the caller learns only success or the error.
    auto id = m_db.insert(QStringLiteral("AcSBJD"), rowOf(account));
    if (!id)
        return id.error();
    return {};
}

// An update that matches no row under the stored key `before` is reported as NotFound, not as
// success. The message names the ledger and sub-account codes.
core::Status AccountStore::update(const AccountKey& before, const Account& account) {
    int affected = 0;
    if (auto s = m_db.update(QStringLiteral("AcSBJD"), rowOf(account), whereOf(before), &affected);
        !s)
        return s;
    if (affected == 0)
        return core::makeError(
            core::ErrorCode::NotFound,
            QStringLiteral("AcSBJD: no account %1 %2").arg(before.num_1, before.num_2));
    return {};
}

// As with update, a delete that removes nothing is reported as NotFound.
core::Status AccountStore::remove(const AccountKey& key) {
    int affected = 0;
    if (auto s = m_db.remove(QStringLiteral("AcSBJD"), whereOf(key), &affected); !s)
        return s;
    if (affected == 0)
        return core::makeError(
            core::ErrorCode::NotFound,
            QStringLiteral("AcSBJD: no account %1 %2").arg(key.num_1, key.num_2));
    return {};
}

// Only detail and Udate are written, and only on the group's general-ledger row, whose num_2 is
// kGeneralLedgerSub. Uuser is left as it was. A missing general-ledger row is reported as
// NotFound.
core::Status AccountStore::setDetail(const QString& num_0, const QString& num_1, bool detail,
                                     const QString& udate) {
    int affected = 0;
    const QVariantMap values{{QStringLiteral("detail"), detail}, {QStringLiteral("Udate"), udate}};
    const AccountKey key{num_0, num_1, QString::fromUtf16(kGeneralLedgerSub)};
    if (auto s = m_db.update(QStringLiteral("AcSBJD"), values, whereOf(key), &affected); !s)
        return s;
    if (affected == 0)
        return core::makeError(core::ErrorCode::NotFound,
                               QStringLiteral("AcSBJD: no general-ledger row %1").arg(num_1));
    return {};
}

// --- Picker ---

core::Result<QSqlQuery> AccountStore::pickerQuery(const PickerFilter& filter) const {
    // A class filter replaces the prefix conditions entirely. With num_1 "11" and the other edits
    // empty, the statement becomes head + "upper(d.num_1) LIKE :num_1 ESCAPE '!'" + tail, with
    // :num_1 bound to "11%".
    QStringList parts;
    QVariantMap binds;
    if (filter.isClass()) {
        parts << text(kPickerClass);
        binds.insert(QStringLiteral("acclevel"), filter.classDigit);
    } else {
        // Prefix matches in the order num_1, num_2, CName, each only when its edit is filled.
        auto prefix = [&](const QString& typed, const char* fragment, const char* name) {
            if (typed.isEmpty())
                return;
            parts << text(fragment);
            binds.insert(QLatin1String(name), prefixPattern(typed));
        };
        prefix(filter.num_1, kPickerLedgerPrefix, "num_1");
        prefix(filter.num_2, kPickerSubPrefix, "num_2");
        prefix(filter.CName, kPickerNamePrefix, "CName");
    }
    // A filter with neither a class nor any typed text is refused here, before any SQL runs.
    if (parts.isEmpty())
        return core::makeError(core::ErrorCode::Invalid, QStringLiteral("picker: no condition"));
    const QString statement =
        text(kPickerHead) + parts.join(QStringLiteral(" AND ")) + text(kPickerTail);
    return scrollable(QStringLiteral("AcSBJD.picker"), statement, binds);
}

core::Result<QList<AccountWithGroup>>
AccountStore::pickerAccounts(const PickerFilter& filter) const {
    // Each account comes with its group's name, CName_1 from AcSBJH.
    return readAll<AccountWithGroup>(pickerQuery(filter), [](const QSqlQuery& q) {
        return AccountWithGroup{accountFrom(q), q.value(QStringLiteral("CName_1")).toString()};
    });
}

// --- Account list ---

core::Result<QSqlQuery> AccountStore::accountListQuery(bool withSubAccounts) const {
    // The list runs through exec, not scrollable; the caller reads it forward only.
    if (withSubAccounts)
        return m_db.exec(text(kAccountListAll));
    return m_db.exec(text(kAccountListLedger),
                     {{QStringLiteral("sub"), QString::fromUtf16(kGeneralLedgerSub)}});
}

// --- External customer table ---

core::Status AccountStore::clearCustomerAccount(db::Database& external,
                                                CustomerAccountColumn column,
                                                const QString& accountCode,
                                                const QString& customerId) {
    // The statement runs on the external database passed in, not on m_db. The customer is bound by
    // CUSFACID, and a customer whose column holds another code is left untouched.
    auto q =
        external.exec(text(clearStatement(column)), {{QStringLiteral("account"), accountCode},
                                                     {QStringLiteral("customer"), customerId}});
    if (!q)
        return q.error();
    return {};
}

} // namespace accounts
