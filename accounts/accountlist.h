#pragma once
// accountlist.h: the rows of the account list (會計科目表): the account groups outer-joined
// with their accounts, with the calculated texts 部門管理 and 設立明細.
//
//   without sub-accounts: the general-ledger rows only ("000"), each under its group; groups
//                         without such an account drop out
//   with sub-accounts:    every group and every account; a group without accounts ("1",
//                         "11", an empty three-character group) is a row of its own with
//                         empty account columns
// Rows come in group, ledger, sub-account order, compared as text: "1", "11", "111", the
// accounts of "111", "112", ..., "12", ...
// The query: accountstore.h (accountListQuery). The printed layout: accountlistlayout.h.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "core/result.h"

namespace accounts {

class AccountStore;

struct AccountListRow {
    // The group (AcSBJH).
    QString num_p;
    QString num_0;
    QString CName;
    QString FName;
    QString Memo;
    // The account (AcSBJD); empty on a group's own row.
    QString num_0_1;
    QString num_1;
    QString num_2;
    QString CName_1;
    QString FName_1;
    bool dptma = false;
    bool detail = false;
    QString memo_1;
    bool code = false;
    // Calculated: "是" / "否".
    QString depttext;
    QString DetailText;

    bool hasAccount() const { return !num_1.isEmpty(); }
};

core::Result<QList<AccountListRow>> accountListRows(const AccountStore& store,
                                                    bool withSubAccounts);

// The field names of a row, in the order of accountListValues().
QStringList accountListFields();
QVariantList accountListValues(const AccountListRow& row);

} // namespace accounts
