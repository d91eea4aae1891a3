// journalstore.cpp: the journal's statement.
// Invariants:
//   (1) Values are bound; the text is fixed and runs on SQLite and PostgreSQL.
//   (2) A voucher's lines are joined to their header by kind and number, so a receipt and a
//       transfer that share a number never add into each other's cash line.
//   (3) The account name is a sub-select yielding at most one name, that of the first group
//       in key order: an account entered twice in the chart never prints a line twice and
//       prints the same name on every engine; a missing one gives an empty name.
//   (4) Within a voucher the debit side comes first whatever the collation ("借" before "貸"),
//       and a cash line (line number "0000") leads its side.

#include "books/journalstore.h"

#include "db/database.h"

namespace books {

namespace {

const QString kJournalLines = QStringLiteral(
    "SELECT h.notedate AS NoteDate, h.noteno AS NoteNo, '0000' AS NoteSeq, h.num_1 AS Num_1, "
    "h.num_2 AS Num_2, '現收' AS Memo, '借' AS DC, SUM(d.Moneys) AS Moneys, h.notedef AS Kind "
    "FROM AcNOTH h JOIN AcNOTD d ON d.notedef = h.notedef AND d.noteno = h.noteno "
    "WHERE h.notedef = 'D' AND h.notedate BETWEEN :Day1a AND :Day2a "
    "GROUP BY h.notedate, h.noteno, h.num_1, h.num_2, h.notedef "
    "UNION ALL "
    "SELECT h.notedate, h.noteno, '0000', h.num_1, h.num_2, '現支', '貸', SUM(d.Moneys), "
    "h.notedef "
    "FROM AcNOTH h JOIN AcNOTD d ON d.notedef = h.notedef AND d.noteno = h.noteno "
    "WHERE h.notedef = 'C' AND h.notedate BETWEEN :Day1b AND :Day2b "
    "GROUP BY h.notedate, h.noteno, h.num_1, h.num_2, h.notedef "
    "UNION ALL "
    "SELECT d.notedate, d.noteno, d.noteseq, d.num_1, d.num_2, d.memo, d.DC, d.Moneys, d.notedef "
    "FROM AcNOTD d WHERE d.notedate BETWEEN :Day1c AND :Day2c");

const QString kJournalOrdered =
    QStringLiteral("SELECT j.NoteDate, j.NoteNo, j.NoteSeq, j.Num_1, j.Num_2, j.Memo, j.DC, "
                   "j.Moneys, (SELECT s.CName FROM AcSBJD s WHERE s.num_1 = j.Num_1 "
                   "AND s.num_2 = j.Num_2 ORDER BY s.num_0 LIMIT 1) AS CName FROM (") +
    kJournalLines +
    QStringLiteral(") j ORDER BY j.NoteDate, j.NoteNo, j.Kind, "
                   "CASE WHEN j.DC = '借' THEN 0 ELSE 1 END, j.NoteSeq");

// A dated line of the range: a voucher line, or the header that gives a receipt or payment
// its cash line (which needs at least one line of its own).
const QString kAnyLine = QStringLiteral(
    "SELECT 1 FROM AcNOTD d WHERE d.notedate BETWEEN :Day1a AND :Day2a "
    "AND TRIM(d.notedate) <> '' "
    "UNION ALL "
    "SELECT 1 FROM AcNOTH h JOIN AcNOTD d ON d.notedef = h.notedef AND d.noteno = h.noteno "
    "WHERE h.notedef IN ('C', 'D') AND h.notedate BETWEEN :Day1b AND :Day2b "
    "AND TRIM(h.notedate) <> '' "
    "LIMIT 1");

} // namespace

core::Result<bool> JournalStore::hasLines(const QString& day1, const QString& day2) {
    auto q = m_db.exec(kAnyLine, {{QStringLiteral("Day1a"), day1},
                                  {QStringLiteral("Day1b"), day1},
                                  {QStringLiteral("Day2a"), day2},
                                  {QStringLiteral("Day2b"), day2}});
    if (!q)
        return q.error().within(QStringLiteral("journal lines"));
    return q->next();
}

core::Result<QSqlQuery> JournalStore::lines(const QString& day1, const QString& day2) {
    auto q = m_db.exec(kJournalOrdered, {{QStringLiteral("Day1a"), day1},
                                         {QStringLiteral("Day1b"), day1},
                                         {QStringLiteral("Day1c"), day1},
                                         {QStringLiteral("Day2a"), day2},
                                         {QStringLiteral("Day2b"), day2},
                                         {QStringLiteral("Day2c"), day2}});
    if (!q)
        return q.error().within(QStringLiteral("journal lines"));
    return q;
}

} // namespace books
