#pragma once
// dashboardstore.h: what the dashboard reads: month rows of AcBLCE with their account's group,
// the accounts and the group names. Every figure of the dashboard comes from these reads; no
// entry of AcACC is read.
//
//   movements(from, to)     per month key (Years || Months, both ends included, "00" rows
//                           of a closing among them) and sub-account: the group code num_0
//                           of AcSBJD, Σ Dmoney and Σ Cmoney; in key, account order. Rows of
//                           accounts AcSBJD does not know are left out, as the statements do.
//   balancesBefore(from, to) per sub-account of classes 1 to 3 (by account number): Σ Dmoney
//                           and Σ Cmoney of the keys from `from` (included; empty: from the
//                           first row) up to `to` (excluded).
//   closingYears()          the years that hold month rows "00" (opened by a closing), in
//                           order.
//   accounts()              every AcSBJD row: group, account, sub-account, name.
//   groupNames()            AcSBJH: group code -> trimmed name.
// Codes compare without regard to case. Failures: the engine's error (ErrorCode::Sql, Busy).
//
// The month-rows reader the books share is to replace these reads; until then this store is
// the dashboard's only access to the company.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/money.h"
#include "core/result.h"

namespace db {
class Database;
}

namespace dashboard {

struct MonthMovement {
    QString key; // Years || Months
    QString num_0, num_1, num_2;
    core::Money debit, credit;
};

struct AccountBalance {
    QString num_0, num_1, num_2;
    core::Money debit, credit;
};

struct AccountName {
    QString num_0, num_1, num_2, cname;
};

class DashboardStore {
public:
    explicit DashboardStore(db::Database& company) : m_db(company) {}

    core::Result<QList<MonthMovement>> movements(const QString& fromKey,
                                                 const QString& toKey) const;
    core::Result<QList<AccountBalance>> balancesBefore(const QString& fromKey,
                                                       const QString& toKey) const;
    core::Result<QStringList> closingYears() const;
    core::Result<QList<AccountName>> accounts() const;
    core::Result<QHash<QString, QString>> groupNames() const;

private:
    db::Database& m_db;
};

} // namespace dashboard
