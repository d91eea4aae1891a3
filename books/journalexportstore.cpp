// journalexportstore.cpp: the journal export's statement (contract in journalexportstore.h).
// Every value is bound; the text is standard SQL (LEFT JOIN, NOT EXISTS, COALESCE). Voiding
// takes a voucher's entries back already; the header check keeps a voided voucher out even if
// entries of it were left behind.

#include "books/journalexportstore.h"

#include "db/database.h"

namespace books {

namespace {

// The entries of the range whose voucher is not voided, with their account's name.
const QString kEntriesOfRange = QStringLiteral(
    " FROM AcACC a LEFT JOIN AcSBJD s ON s.num_1 = a.num_1 AND s.num_2 = a.num_2 "
    "WHERE a.notedate >= :DayS AND a.notedate <= :DayE AND NOT EXISTS (SELECT 1 FROM AcNOTH h "
    "WHERE h.notedef = a.notedef AND h.noteno = a.noteno AND h.outcode <> 0)");
const QString kPostings =
    QStringLiteral("SELECT a.notedate, a.notedef, a.noteno, a.noteseq, a.num_1, a.num_2, "
                   "COALESCE(s.CName, ''), a.memo, a.DC, a.Moneys") +
    kEntriesOfRange +
    QStringLiteral(" ORDER BY a.notedate, a.notedef, a.noteno, a.noteseq, a.num_1, a.num_2");
const QString kAccounts =
    QStringLiteral("SELECT DISTINCT a.num_1, a.num_2, COALESCE(s.CName, '')") + kEntriesOfRange +
    QStringLiteral(" ORDER BY a.num_1, a.num_2");

} // namespace

core::Result<QSqlQuery> JournalExportStore::postings(const QString& from, const QString& to) {
    auto q = m_db.exec(kPostings, {{QStringLiteral("DayS"), from}, {QStringLiteral("DayE"), to}});
    if (!q)
        return q.error().within(QStringLiteral("journal export postings"));
    return q;
}

} // namespace books

namespace books {

core::Result<QSqlQuery> JournalExportStore::accounts(const QString& from, const QString& to) {
    auto q = m_db.exec(kAccounts, {{QStringLiteral("DayS"), from}, {QStringLiteral("DayE"), to}});
    if (!q)
        return q.error().within(QStringLiteral("journal export accounts"));
    return q;
}

} // namespace books
