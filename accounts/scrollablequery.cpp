// scrollablequery.cpp: prepared, bound, scrollable queries for the grid models.
// Invariant: (1) values reach the statement only as bound parameters.

#include "accounts/scrollablequery.h"

#include "db/database.h"
#include "db/sqlerror.h"

namespace accounts {

core::Result<QSqlQuery> scrollableQuery(db::Database& db, const QString& what,
                                        const QString& statement, const QVariantMap& binds) {
    QSqlQuery q(db.sql());
    if (!q.prepare(statement))
        return db::sqlError(what, q.lastError());
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bindValue(u':' + it.key(), it.value());
    if (!q.exec())
        return db::sqlError(what, q.lastError());
    return q;
}

} // namespace accounts
