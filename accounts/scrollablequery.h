#pragma once
// scrollablequery.h: runs a statement of this subsystem's stores into a query that a
// read-only grid model can hold (QSqlQueryModel reads rows by position, so the query must
// not be forward-only). Failures name the statement (db/sqlerror.h).

#include <QSqlQuery>
#include <QString>
#include <QVariantMap>

#include "core/result.h"

namespace db {
class Database;
}

namespace accounts {

// Binds are named without the leading ':'.
core::Result<QSqlQuery> scrollableQuery(db::Database& db, const QString& what,
                                        const QString& statement, const QVariantMap& binds = {});

} // namespace accounts
