// accountrangesql.cpp: the SQL form of an account range (contract in accountrangesql.h).
// Invariant: (1) the condition is chosen from the fixed fragments below; values are only ever
// bound, so a typed code never reaches the statement's text.

#include "db/accountrangesql.h"

namespace db {

namespace {

// "@" stands for the parameter-name suffix, "~" for the column prefix.
const QString kStartDetail =
    QStringLiteral(" AND (~num_1 > :Num@1a OR (~num_1 = :Num@1b AND ~num_2 >= :Num@2a))");
const QString kStartGeneral = QStringLiteral(" AND (~num_1 >= :Num@1a)");
const QString kEndDetail =
    QStringLiteral(" AND (~num_1 < :Num@1c OR (~num_1 = :Num@1d AND ~num_2 <= :Num@2b))");
const QString kEndGeneral = QStringLiteral(" AND (~num_1 <= :Num@1c)");
const QString kBetween = QStringLiteral(" AND (~num_1 BETWEEN :Num@1a AND :Num@1b)");
const QString kFromOnly = QStringLiteral(" AND (~num_1 >= :Num@1a)");
const QString kToOnly = QStringLiteral(" AND (~num_1 <= :Num@1b)");

} // namespace

void appendAccountRange(QString& query, QVariantMap& binds, const core::AccountRange& r,
                        const QString& suffix, const QString& prefix) {
    QString sql;
    auto bind = [&](const char* name, const QString& value) {
        binds.insert(QStringLiteral("Num") + suffix + QLatin1String(name), value);
    };
    if (r.hasDetailBound()) {
        if (!r.a1.isEmpty() && !r.a2.isEmpty()) {
            sql += kStartDetail;
            bind("1a", r.a1), bind("1b", r.a1), bind("2a", r.a2);
        } else if (!r.a1.isEmpty()) {
            sql += kStartGeneral;
            bind("1a", r.a1);
        }
        if (!r.b1.isEmpty() && !r.b2.isEmpty()) {
            sql += kEndDetail;
            bind("1c", r.b1), bind("1d", r.b1), bind("2b", r.b2);
        } else if (!r.b1.isEmpty()) {
            sql += kEndGeneral;
            bind("1c", r.b1);
        }
    } else if (!r.a1.isEmpty() && !r.b1.isEmpty()) {
        sql += kBetween;
        bind("1a", r.a1), bind("1b", r.b1);
    } else if (!r.a1.isEmpty()) {
        sql += kFromOnly;
        bind("1a", r.a1);
    } else if (!r.b1.isEmpty()) {
        sql += kToOnly;
        bind("1b", r.b1);
    }
    query += sql.replace(u'@', suffix).replace(u'~', prefix);
}

} // namespace db
