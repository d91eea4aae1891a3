// noteprintstore.cpp: the statement of the voucher print query.
// Invariants:
//   (1) The statement text is fixed but for conditions chosen from fixed texts; every value
//       is bound by name.
//   (2) Each look-up is a sub-select that yields at most one name, so a chart, user or
//       department row entered twice never prints a line twice.
// Rows and calculated fields: noteprintrows.cpp.

#include "vouchers/noteprintstore.h"

#include <QSqlError>
#include <QSqlQuery>

#include "db/database.h"
#include "db/sqlerror.h"

namespace vouchers {

namespace {

const QString kSelect = QStringLiteral(
    "SELECT h.notedef, h.noteno, h.notedate, h.num_1, h.num_2, h.outcode, h.Cuser, "
    "d.noteseq, d.num_1, d.num_2, d.DC, d.memo, d.deptno, d.prjno, d.Moneys, "
    "(SELECT s.CName FROM AcSBJD s WHERE upper(s.num_1) = upper(h.num_1) "
    "AND upper(s.num_2) = upper(h.num_2) LIMIT 1), "
    "(SELECT s.CName FROM AcSBJD s WHERE upper(s.num_1) = upper(d.num_1) "
    "AND upper(s.num_2) = upper(d.num_2) LIMIT 1), "
    "(SELECT u.Name FROM \"user\" u WHERE upper(u.ID) = upper(h.Cuser) LIMIT 1), "
    "(SELECT p.DeptName FROM Depart p WHERE upper(p.Deptno) = upper(d.deptno) LIMIT 1) "
    "FROM AcNOTH h JOIN AcNOTD d ON d.noteno = h.noteno AND d.notedef = h.notedef "
    "WHERE h.notedate >= :STARTDATE AND h.notedate <= :ENDDATE AND d.notedef = :NOTEDEF");
const QString kOrder = QStringLiteral(" ORDER BY h.noteno, d.noteseq, d.DC");

NotePrintRow rowAt(const QSqlQuery& q) {
    NotePrintRow r;
    r.notedef = q.value(0).toString();
    r.noteno = q.value(1).toString();
    r.notedate = q.value(2).toString();
    r.num_1 = q.value(3).toString();
    r.num_2 = q.value(4).toString();
    r.outcode = q.value(5).toInt() != 0;
    r.Cuser = q.value(6).toString();
    r.noteseq = q.value(7).toString();
    r.num_1_1 = q.value(8).toString();
    r.num_2_1 = q.value(9).toString();
    r.DC = q.value(10).toString();
    r.memo = q.value(11).toString();
    r.deptno = q.value(12).toString();
    r.prjno = q.value(13).toString();
    r.Moneys = core::Money::fromStored(q.value(14).toDouble());
    r.HCName = q.value(15).toString();
    r.DCName = q.value(16).toString();
    r.UserName = q.value(17).toString();
    r.Dept = q.value(18).toString();
    return r;
}

} // namespace

core::Result<QList<NotePrintRow>> NotePrintStore::rows(const NoteQuery& query) {
    QString statement = kSelect;
    QVariantMap binds{{QStringLiteral("STARTDATE"), query.startDate},
                      {QStringLiteral("ENDDATE"), query.endDate},
                      {QStringLiteral("NOTEDEF"), query.notedef}};
    if (!query.startNo.isEmpty()) {
        statement += QStringLiteral(" AND h.noteno >= :STARTNO");
        binds.insert(QStringLiteral("STARTNO"), query.startNo);
    }
    if (!query.stopNo.isEmpty()) {
        statement += QStringLiteral(" AND h.noteno <= :STOPNO");
        binds.insert(QStringLiteral("STOPNO"), query.stopNo);
    }
    if (!query.includeVoid)
        statement += QStringLiteral(" AND coalesce(h.outcode, 0) = 0");
    auto q = m_db.exec(statement + kOrder, binds);
    if (!q)
        return q.error().within(QStringLiteral("qryNote"));
    QList<NotePrintRow> rows;
    while (q->next())
        rows << rowAt(*q);
    if (q->lastError().isValid())
        return db::sqlError(QStringLiteral("qryNote"), q->lastError());
    return rows;
}

} // namespace vouchers
