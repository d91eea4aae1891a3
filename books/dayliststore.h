#pragma once
// dayliststore.h: the statement of the daily summary (qryDay): the posted entries of one day
// without the closing's rows ("X"), one row per account and side: notedate, num_1, num_2, DC,
// summoney (the sum of Moneys), counts (the number of entries) and CName (the account's name,
// '' when missing). Rows come in account order, an account's debit row before its credit row.
// Failures: the engine's error (ErrorCode::Sql, Busy).

#include <QSqlQuery>
#include <QString>

#include "core/result.h"

namespace db {
class Database;
}

namespace books {

class DayListStore {
public:
    explicit DayListStore(db::Database& company) : m_db(company) {}

    core::Result<QSqlQuery> dayTotals(const QString& notedate) const;

private:
    db::Database& m_db;
};

} // namespace books
