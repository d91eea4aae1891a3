// dayliststore.cpp: the SQL of the daily summary (contract in dayliststore.h).
// Invariant: an account held twice in the chart names its lines by the first row in key
// order, on every engine.

#include "books/dayliststore.h"

#include <QVariantMap>

#include "db/database.h"

namespace books {

namespace {

const QString kDayTotals = QStringLiteral(
    "SELECT a.notedate, a.num_1, a.num_2, a.DC, SUM(a.Moneys) AS summoney, "
    "COUNT(a.num_1) AS counts, "
    "COALESCE((SELECT s.CName FROM AcSBJD s WHERE upper(s.num_1) = upper(a.num_1) "
    "AND upper(s.num_2) = upper(a.num_2) ORDER BY s.num_0, s.num_1, s.num_2 LIMIT 1), '') "
    "AS CName "
    "FROM AcACC a WHERE a.notedate = :notedate AND a.notedef <> 'X' "
    "GROUP BY a.notedate, a.num_1, a.num_2, a.DC "
    "ORDER BY a.notedate, a.num_1, a.num_2, CASE WHEN a.DC = '借' THEN 0 ELSE 1 END");

} // namespace

core::Result<QSqlQuery> DayListStore::dayTotals(const QString& notedate) const {
    return m_db.exec(kDayTotals, {{QStringLiteral("notedate"), notedate}});
}

} // namespace books
