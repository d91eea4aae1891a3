// accountlist.cpp: reads the account list's rows and computes their "是"/"否" texts.
// Invariant: (1) a row's calculated texts follow its flags; an empty account (a group's own
// row) reads as false, "否", which the layout leaves unprinted.
// The statements: accountstore.cpp.

#include "accounts/accountlist.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "accounts/account.h"
#include "accounts/accountstore.h"

namespace accounts {

namespace {

// Columns are found by name, so the select list's order does not matter. On a group's own row the
// outer join leaves the account columns NULL, which read as empty text through toString and as
// false through toBool.
AccountListRow rowFrom(const QSqlQuery& q) {
    const QSqlRecord r = q.record();
    auto s = [&](const char* name) { return q.value(r.indexOf(QLatin1String(name))).toString(); };
    auto b = [&](const char* name) { return q.value(r.indexOf(QLatin1String(name))).toBool(); };
    AccountListRow row;
    row.num_p = s("num_p");
    row.num_0 = s("num_0");
    row.CName = s("CName");
    row.FName = s("FName");
    row.Memo = s("Memo");
    row.num_0_1 = s("num_0_1");
    row.num_1 = s("num_1");
    row.num_2 = s("num_2");
    row.CName_1 = s("CName_1");
    row.FName_1 = s("FName_1");
    row.dptma = b("dptma");
    row.detail = b("detail");
    row.memo_1 = s("memo_1");
    row.code = b("code");
    // The two texts are computed here from the flags just read, not taken from the query, so they
    // cannot disagree with `dptma` and `detail`.
    row.depttext = yesNoText(row.dptma);
    row.DetailText = yesNoText(row.detail);
    return row;
}

} // namespace

// A failed query hands its error back unchanged. Otherwise every row is read in the query's order,
// and a query with no rows gives an empty list rather than an error.
core::Result<QList<AccountListRow>> accountListRows(const AccountStore& store,
                                                    bool withSubAccounts) {
    auto q = store.accountListQuery(withSubAccounts);
    if (!q)
        return q.error();
    QList<AccountListRow> rows;
    while (q->next())
        rows << rowFrom(*q);
    return rows;
}

// Sixteen names, matched by position to accountListValues(); moving or adding a name here needs
// the same change there.
QStringList accountListFields() {
    return {QStringLiteral("num_p"),     QStringLiteral("num_0"), QStringLiteral("CName"),
            QStringLiteral("FName"),     QStringLiteral("Memo"),  QStringLiteral("num_0_1"),
            QStringLiteral("num_1"),     QStringLiteral("num_2"), QStringLiteral("CName_1"),
            QStringLiteral("FName_1"),   QStringLiteral("dptma"), QStringLiteral("detail"),
            QStringLiteral("memo_1"),    QStringLiteral("code"),  QStringLiteral("depttext"),
            QStringLiteral("DetailText")};
}

// The flags go out as booleans, and their ready-made "是"/"否" texts take the last two positions.
QVariantList accountListValues(const AccountListRow& row) {
    return {row.num_p,  row.num_0, row.CName,    row.FName,     row.Memo,  row.num_0_1,
            row.num_1,  row.num_2, row.CName_1,  row.FName_1,   row.dptma, row.detail,
            row.memo_1, row.code,  row.depttext, row.DetailText};
}

} // namespace accounts
