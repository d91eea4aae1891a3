// reprocessstore.cpp: the rebuild's statements (reprocessstore.h). Voucher identity follows
// the number, as the offset links do; a voided header (outcode 1) is no valid voucher.

#include "tools/reprocess/reprocessstore.h"

#include <cmath>

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

#include "db/database.h"
#include "vouchers/bulkposting.h"

namespace reprocess {

namespace {

// Not-voided headers dated in the range that have no line with their number. The left join leaves
// B.noteno NULL only when no AcNOTD row matches, so each such header gives exactly one row.
constexpr auto kHeadersWithoutLines =
    "SELECT A.notedef, A.noteno, A.notedate, A.num_1, A.num_2 FROM AcNOTH A "
    "LEFT JOIN AcNOTD B ON A.noteno = B.noteno "
    "WHERE A.outcode = 0 AND A.notedate BETWEEN :day1 AND :day2 AND B.noteno IS NULL "
    "ORDER BY A.noteno";
// Headers in the range whose kind is none of C, D and T. Voided headers are included, since
// outcode is not tested here.
constexpr auto kInvalidKinds =
    "SELECT noteno, notedef, notedate FROM AcNOTH "
    "WHERE notedef NOT IN ('C', 'D', 'T') AND notedate BETWEEN :day1 AND :day2 ORDER BY noteno";
// Links dated in the range whose settling side does not exist: either no line with that number and
// sequence, or no header with that number. Because outcode = 0 sits in the join condition, a
// voided header also leaves C.noteno NULL and so counts as missing.
constexpr auto kLinksWithoutVoucher =
    "SELECT A.Notedef, A.Noteno, A.Noteseq, A.Dnotedef, A.Dnoteno, A.Dnoteseq, A.Acmoney, "
    "A.Notedate FROM AcCounter A "
    "LEFT JOIN AcNOTD B ON A.Noteno = B.noteno AND A.Noteseq = B.noteseq "
    "LEFT JOIN AcNOTH C ON A.Noteno = C.noteno AND C.outcode = 0 "
    "WHERE A.Notedate BETWEEN :day1 AND :day2 AND (B.noteno IS NULL OR C.noteno IS NULL) "
    "ORDER BY A.Noteno, A.Noteseq";
// Lines that are the settling side of one link (B) and the settled side of another (C). DISTINCT
// collapses the many link pairs one line can form into a single row. No date is bound, so the
// whole company is scanned.
constexpr auto kSettlingAndSettled =
    "SELECT DISTINCT A.notedef, A.noteno, A.noteseq, A.num_1, A.num_2, A.DC, A.Moneys, "
    "A.Acmoney FROM AcNOTD A, AcCounter B, AcCounter C "
    "WHERE A.noteno = B.Noteno AND A.noteseq = B.Noteseq "
    "AND A.noteno = C.Dnoteno AND A.noteseq = C.Dnoteseq ORDER BY A.noteno, A.noteseq";
// Lines in the range whose number has no header at all, one row per kind, number and date however
// many lines the voucher has. min() yields one Cdate and one Cuser per group (the smallest text),
// which need not come from the same line.
constexpr auto kLinesWithoutHeader =
    "SELECT A.notedef, A.noteno, A.notedate, min(A.Cdate), min(A.Cuser) FROM AcNOTD A "
    "LEFT JOIN AcNOTH B ON A.noteno = B.noteno "
    "WHERE A.notedate BETWEEN :day1 AND :day2 AND B.noteno IS NULL "
    "GROUP BY A.notedef, A.noteno, A.notedate ORDER BY A.noteno";
// Lines already at zero are not written again (most lines settle nothing).
constexpr auto kClearLineOffsets =
    "UPDATE AcNOTD SET Acmoney = 0 WHERE notedate BETWEEN :day1 AND :day2 AND Acmoney <> 0";
// Per settling line, the sum of its links' Acmoney. The range is tested on the header's date, not
// the link's, and the inner join drops links whose header is missing.
constexpr auto kSettlingTotals =
    "SELECT A.Noteno, A.Noteseq, sum(A.Acmoney) FROM AcCounter A, AcNOTH B "
    "WHERE A.Noteno = B.noteno AND B.notedate BETWEEN :day1 AND :day2 "
    "GROUP BY A.Noteno, A.Noteseq ORDER BY A.Noteno, A.Noteseq";
// Keyed by number and sequence only, the way links refer to lines.
constexpr auto kSetLineOffset =
    "UPDATE AcNOTD SET Acmoney = :amount WHERE noteno = :noteno AND noteseq = :noteseq";
// The subquery collects every settled number touched by a link on either side of a voucher dated
// in the range. The outer sum then adds all links of those entries, including links from vouchers
// outside the range. Example: an entry settled for 300 by a voucher in range and 200 by one
// outside gets 500.
constexpr auto kSettledTotals =
    "SELECT Dnoteno, Dnoteseq, sum(Acmoney) FROM AcCounter WHERE Dnoteno IN ("
    "SELECT A.Dnoteno FROM AcCounter A, AcNOTH B "
    "WHERE (A.Noteno = B.noteno OR A.Dnoteno = B.noteno) AND B.notedate BETWEEN :day1 AND :day2) "
    "GROUP BY Dnoteno, Dnoteseq ORDER BY Dnoteno, Dnoteseq";
constexpr auto kSetEntrySettled =
    "UPDATE AcACC SET Acmoney = :amount WHERE noteno = :noteno AND noteseq = :noteseq";
constexpr auto kDeleteEntries =
    "DELETE FROM AcACC WHERE notedef <> 'X' AND notedate BETWEEN :day1 AND :day2";
// NULLIF turns an empty Udate into NULL, so COALESCE falls back to the header's Cdate; a filled
// Udate is compared as it stands. The join is on kind and number, so entries whose header is
// missing are not returned.
constexpr auto kKeptEntryStamps = "SELECT E.notedef, E.noteno, E.noteseq, E.Cdate FROM AcACC E "
                                  "JOIN AcNOTH B ON B.notedef = E.notedef AND B.noteno = E.noteno "
                                  "WHERE E.notedef <> 'X' AND E.notedate BETWEEN :day1 AND :day2 "
                                  "AND E.Cdate <> COALESCE(NULLIF(B.Udate, ''), B.Cdate)";
constexpr auto kSetEntryStamp =
    "UPDATE AcACC SET Cdate = :cdate "
    "WHERE notedef = :notedef AND noteno = :noteno AND noteseq = :noteseq";
// The constant empty deptno gives account rows the same column layout as department rows. This
// lets monthRows read both tables by position: key in columns 0–4, figures in 5–9.
constexpr auto kAccountRows =
    "SELECT '' AS deptno, num_1, num_2, Years, Months, Dmoney, debtno, Cmoney, creditno, Udate "
    "FROM AcBLCE WHERE Years = :years AND Months = :months";
// AcDEPT has no counts; the zero columns hold positions 6 and 8 so both queries read alike.
constexpr auto kDepartmentRows =
    "SELECT deptno, num_1, num_2, Years, Months, Dmoney, 0 AS debtno, Cmoney, 0 AS creditno, "
    "Udate FROM AcDEPT WHERE Years = :years AND Months = :months";
constexpr auto kSetAccountRow =
    "UPDATE AcBLCE SET Dmoney = :dmoney, debtno = :debtno, Cmoney = :cmoney, "
    "creditno = :creditno, Udate = :udate WHERE num_1 = :num_1 AND num_2 = :num_2 "
    "AND Years = :years AND Months = :months";
// Only amounts and Udate are set here; deptno is part of the row's key.
constexpr auto kSetDepartmentRow =
    "UPDATE AcDEPT SET Dmoney = :dmoney, Cmoney = :cmoney, Udate = :udate "
    "WHERE deptno = :deptno AND num_1 = :num_1 AND num_2 = :num_2 AND Years = :years "
    "AND Months = :months";

// The names day1 and day2 match the placeholders of every ranged statement.
QVariantMap range(const QString& day1, const QString& day2) {
    return {{QStringLiteral("day1"), day1}, {QStringLiteral("day2"), day2}};
}

// Column names are taken from the record before any row is read, so the grid has headings even
// when the check finds nothing. Every value is turned into text.
core::Result<CheckRows> rowsOf(db::Database& db, const char* statement, const QVariantMap& binds) {
    auto q = db.exec(QString::fromUtf8(statement), binds);
    if (!q)
        return q.error();
    CheckRows result;
    const QSqlRecord record = q->record();
    for (int i = 0; i < record.count(); ++i)
        result.columns << record.fieldName(i);
    while (q->next()) {
        QStringList row;
        for (int i = 0; i < record.count(); ++i)
            row << q->value(i).toString();
        result.rows << row;
    }
    return result;
}

core::Result<QList<LinkTotal>> totalsOf(db::Database& db, const char* statement,
                                        const QString& day1, const QString& day2) {
    auto q = db.exec(QString::fromUtf8(statement), range(day1, day2));
    if (!q)
        return q.error();
    QList<LinkTotal> totals;
    while (q->next())
        totals << LinkTotal{q->value(0).toString(), q->value(1).toString(),
                            core::Money::fromStored(q->value(2).toDouble())};
    return totals;
}

// numRowsAffected is -1 when the driver cannot tell the count.
core::Result<int> affected(db::Database& db, const char* statement, const QVariantMap& binds) {
    auto q = db.exec(QString::fromUtf8(statement), binds);
    if (!q)
        return q.error();
    return q->numRowsAffected();
}

// Keeps only success or the error, for callers that need no row count.
core::Status done(const core::Result<int>& r) {
    if (!r)
        return r.error();
    return {};
}

QVariantMap periodOf(const QString& years, const QString& months) {
    return {{QStringLiteral("years"), years}, {QStringLiteral("months"), months}};
}

} // namespace

core::Result<CheckRows> ReprocessStore::headersWithoutLines(const QString& day1,
                                                            const QString& day2) {
    return rowsOf(m_db, kHeadersWithoutLines, range(day1, day2));
}

core::Result<CheckRows> ReprocessStore::invalidKinds(const QString& day1, const QString& day2) {
    return rowsOf(m_db, kInvalidKinds, range(day1, day2));
}

core::Result<CheckRows> ReprocessStore::linksWithoutVoucher(const QString& day1,
                                                            const QString& day2) {
    return rowsOf(m_db, kLinksWithoutVoucher, range(day1, day2));
}

// The only check with no binds: it is not limited to the range.
core::Result<CheckRows> ReprocessStore::linesSettlingAndSettled() {
    return rowsOf(m_db, kSettlingAndSettled, {});
}

// The kind is trimmed; the other fields are kept exactly as read.
core::Result<QList<HeadlessVoucher>> ReprocessStore::linesWithoutHeader(const QString& day1,
                                                                        const QString& day2) {
    auto q = m_db.exec(QString::fromUtf8(kLinesWithoutHeader), range(day1, day2));
    if (!q)
        return q.error();
    QList<HeadlessVoucher> found;
    while (q->next())
        found << HeadlessVoucher{q->value(0).toString().trimmed(), q->value(1).toString(),
                                 q->value(2).toString(), q->value(3).toString(),
                                 q->value(4).toString()};
    return found;
}

// A line with no links gets no total from settlingTotals, so only this clearing brings it back to
// zero.
core::Status ReprocessStore::clearLineOffsets(const QString& day1, const QString& day2) {
    return done(affected(m_db, kClearLineOffsets, range(day1, day2)));
}

core::Result<QList<LinkTotal>> ReprocessStore::settlingTotals(const QString& day1,
                                                              const QString& day2) {
    return totalsOf(m_db, kSettlingTotals, day1, day2);
}

// The row count tells the caller whether any line had that number and sequence (0: none).
core::Result<int> ReprocessStore::setLineOffset(const LinkTotal& t) {
    return affected(m_db, kSetLineOffset,
                    {{QStringLiteral("amount"), t.amount.toStored()},
                     {QStringLiteral("noteno"), t.noteno},
                     {QStringLiteral("noteseq"), t.noteseq}});
}

core::Result<QList<LinkTotal>> ReprocessStore::settledTotals(const QString& day1,
                                                             const QString& day2) {
    return totalsOf(m_db, kSettledTotals, day1, day2);
}

core::Result<int> ReprocessStore::setEntrySettled(const LinkTotal& t) {
    return affected(m_db, kSetEntrySettled,
                    {{QStringLiteral("amount"), t.amount.toStored()},
                     {QStringLiteral("noteno"), t.noteno},
                     {QStringLiteral("noteseq"), t.noteseq}});
}

core::Status ReprocessStore::deleteEntries(const QString& day1, const QString& day2) {
    return done(affected(m_db, kDeleteEntries, range(day1, day2)));
}

// This must be read while the entries still exist, because deleteEntries removes the very rows it
// reports.
core::Result<QList<EntryStamp>> ReprocessStore::keptEntryStamps(const QString& day1,
                                                                const QString& day2) {
    auto q = m_db.exec(QString::fromUtf8(kKeptEntryStamps), range(day1, day2));
    if (!q)
        return q.error();
    QList<EntryStamp> stamps;
    while (q->next())
        stamps << EntryStamp{q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                             q->value(3).toString()};
    return stamps;
}

core::Status ReprocessStore::setEntryStamp(const EntryStamp& e) {
    return done(affected(m_db, kSetEntryStamp,
                         {{QStringLiteral("cdate"), e.Cdate},
                          {QStringLiteral("notedef"), e.notedef},
                          {QStringLiteral("noteno"), e.noteno},
                          {QStringLiteral("noteseq"), e.noteseq}}));
}

// The first five columns are joined with tabs so that setMonthRowFigures can split them back. For
// AcBLCE the first part is empty, so the key starts with a tab. matchKey is built the way posting
// builds it, so rebuilt rows can be paired with the stored ones.
core::Result<QList<MonthRowFigures>>
ReprocessStore::monthRows(MonthTable table, const QString& years, const QString& months) {
    const char* statement = table == MonthTable::Accounts ? kAccountRows : kDepartmentRows;
    auto q = m_db.exec(QString::fromUtf8(statement), periodOf(years, months));
    if (!q)
        return q.error();
    QList<MonthRowFigures> rows;
    while (q->next()) {
        MonthRowFigures r;
        QStringList key;
        for (int i = 0; i < 5; ++i)
            key << q->value(i).toString();
        r.key = key.join(QLatin1Char('\t'));
        r.matchKey = vouchers::monthRowMatchKey(key[0], key[1], key[2], key[3], key[4]);
        // Kept as raw doubles; figures() turns them into amounts and whole counts.
        r.Dmoney = q->value(5).toDouble();
        r.debtno = q->value(6).toDouble();
        r.Cmoney = q->value(7).toDouble();
        r.creditno = q->value(8).toDouble();
        r.Udate = q->value(9).toString();
        rows << r;
    }
    return rows;
}

core::Status ReprocessStore::setMonthRowFigures(MonthTable table, const QString& key,
                                                const vouchers::MonthDelta& f,
                                                const QString& udate) {
    // QStringList::value returns an empty string for a part that is absent, rather than failing.
    const QStringList k = key.split(QLatin1Char('\t'));
    QVariantMap binds{{QStringLiteral("dmoney"), f.debit.toStored()},
                      {QStringLiteral("cmoney"), f.credit.toStored()},
                      {QStringLiteral("udate"), udate},
                      {QStringLiteral("num_1"), k.value(1)},
                      {QStringLiteral("num_2"), k.value(2)},
                      {QStringLiteral("years"), k.value(3)},
                      {QStringLiteral("months"), k.value(4)}};
    // The department joins the key on AcDEPT; only AcBLCE also takes the counts.
    if (table == MonthTable::Departments) {
        binds.insert(QStringLiteral("deptno"), k.value(0));
    } else {
        binds.insert(QStringLiteral("debtno"), f.debitCount);
        binds.insert(QStringLiteral("creditno"), f.creditCount);
    }
    return done(
        affected(m_db, table == MonthTable::Accounts ? kSetAccountRow : kSetDepartmentRow, binds));
}

// Counts are rounded to the nearest whole number, so a stored 2.9999 becomes 3 rather than being
// truncated to 2.
vouchers::MonthDelta MonthRowFigures::figures() const {
    vouchers::MonthDelta d;
    d.debit = core::Money::fromStored(Dmoney);
    d.debitCount = static_cast<int>(std::llround(debtno));
    d.credit = core::Money::fromStored(Cmoney);
    d.creditCount = static_cast<int>(std::llround(creditno));
    return d;
}

} // namespace reprocess
