// voucherliststore.cpp: the statements of the voucher list.
// Invariants:
//   (1) A statement is one of the constants below plus fixed condition pieces; the only
//       other text is a search clause of fixed names (searchconditionstore.h); values are
//       bound.
//   (2) Rows, windows and the rows before a voucher are read by walking AcNOTH_list
//       (noteno, notedef, notedate) in list order: the date bound and a kind tab are checked
//       on the index itself (written so that the engine does not read the date or key index
//       instead and sort: `+x` on SQLite, a no-op that costs nothing per row, `x || ''` on a
//       server), so a window costs the rows it returns, and counting the
//       rows before a voucher never reads a header. Without a real date bound there is no
//       date condition at all; without a date bound a kind tab walks the key index
//       (notedef, noteno) of the kind.
//   (3) Counting a whole list reads the notedate index for a date bound (a plain range).
//   (4) A voucher is placed by (noteno, notedef), the list's order: the rows before it are
//       "number below" plus "same number, kind below", two index ranges.
//   (5) With a real date bound, a walk that would begin at the start of the list index begins
//       at the smallest number dated in the range: no voucher before it is listed, so the
//       rows are the same, and the vouchers of earlier months are never stepped over. That
//       number is the least of each day's smallest (one seek per day on AcNOTH_dated, days
//       found one after another on it); when the list's very first voucher is in the range
//       the walk begins at the start, as before.

#include "vouchers/voucherliststore.h"

#include <algorithm>

#include <QSqlError>
#include <QVariantMap>

#include "db/database.h"
#include "db/sqlerror.h"

namespace vouchers {

namespace {

constexpr auto kHeaders =
    "SELECT notedef, noteno, notedate, outcode, Cdate, Cuser, Udate, Uuser FROM AcNOTH";
constexpr auto kRows = "SELECT notedef, noteno, notedate, outcode FROM AcNOTH";
constexpr auto kCount = "SELECT count(*) FROM AcNOTH";
constexpr auto kOrder = " ORDER BY noteno, notedef";
constexpr auto kOrderBackwards = " ORDER BY noteno DESC, notedef DESC";
constexpr auto kLimit = " LIMIT :limit";
constexpr auto kLimitOffset = " LIMIT :limit OFFSET :offset";
// A lower bound at or before this date bounds nothing in practice (the list's "everything").
constexpr auto kEarliest = "19900101";
constexpr auto kFrom = "notedate >= :from";
constexpr auto kFromOnTheWalk = "notedate || '' >= :from";
constexpr auto kFromOnTheWalkSqlite = "+notedate >= :from";
// (5) Where a walk of a date-bounded list may begin.
constexpr auto kFromFirstDated =
    "noteno >= CASE WHEN (SELECT notedate FROM AcNOTH ORDER BY noteno, notedef LIMIT 1) >= :from "
    "THEN '' ELSE (WITH RECURSIVE days(d) AS ("
    "SELECT min(notedate) FROM AcNOTH WHERE notedate >= :from "
    "UNION ALL SELECT (SELECT min(notedate) FROM AcNOTH WHERE notedate > days.d) FROM days "
    "WHERE days.d IS NOT NULL) "
    "SELECT min(firsts.noteno) FROM (SELECT (SELECT min(noteno) FROM AcNOTH "
    "WHERE notedate = days.d) AS noteno FROM days) firsts) END";
constexpr auto kKind = "notedef = :kind";
constexpr auto kKindOnTheWalk = "notedef || '' = :kind";
constexpr auto kKindOnTheWalkSqlite = "+notedef = :kind";
constexpr auto kThis = "notedef = :def AND noteno = :no";
// Places relative to the voucher (:no, :def).
constexpr auto kNumberBelow = "noteno < :no";
constexpr auto kSameNumberKindBelow = "noteno = :no AND notedef < :def";
constexpr auto kBefore = "noteno <= :no AND (noteno < :no OR notedef < :def)";
constexpr auto kFromThis = "noteno >= :no AND (noteno > :no OR notedef >= :def)";
constexpr auto kAfter = "noteno >= :no AND (noteno > :no OR notedef > :def)";

bool isBounded(const VoucherListFilter& filter) {
    return filter.from > QString::fromLatin1(kEarliest);
}

// How a statement reads the headers (invariants 2, 3 and 5).
enum class Read {
    Walk,   // the list index from the first row the filter can hold
    Placed, // the list index from a voucher the statement names
    Count,  // the date index
};

struct Statement {
    QString text;
    QVariantMap binds;
};

Statement filtered(const db::Database& db, const char* head, const VoucherListFilter& filter,
                   const SqlClause& search, Read read, const char* extra = nullptr) {
    const bool sqlite = db.isSqlite();
    QStringList conditions;
    Statement s;
    const bool bounded = isBounded(filter);
    if (bounded) {
        conditions << QString::fromLatin1(read == Read::Count ? kFrom
                                          : sqlite            ? kFromOnTheWalkSqlite
                                                              : kFromOnTheWalk);
        if (read == Read::Walk)
            conditions << QString::fromLatin1(kFromFirstDated);
        s.binds.insert(QStringLiteral("from"), filter.from);
    }
    if (filter.kind) {
        conditions << QString::fromLatin1(!bounded ? kKind
                                          : sqlite ? kKindOnTheWalkSqlite
                                                   : kKindOnTheWalk);
        s.binds.insert(QStringLiteral("kind"), kindCode(*filter.kind));
    }
    if (!search.isEmpty()) {
        conditions << u'(' + search.text + u')';
        s.binds.insert(search.binds);
    }
    if (extra)
        conditions << QString::fromLatin1(extra);
    s.text = QString::fromLatin1(head);
    if (!conditions.isEmpty())
        s.text += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return s;
}

// The rows of the filter placed relative to the voucher (notedef, noteno); `read` is Walk
// for a place that reaches back to the list's start.
Statement placed(const db::Database& db, const char* head, const VoucherListFilter& filter,
                 const SqlClause& search, const char* place, const QString& notedef,
                 const QString& noteno, Read read = Read::Placed) {
    Statement s = filtered(db, head, filter, search, read, place);
    s.binds.insert(QStringLiteral("def"), notedef);
    s.binds.insert(QStringLiteral("no"), noteno);
    return s;
}

QString bindName(const QString& key) {
    return key.startsWith(u':') ? key : u':' + key;
}

core::Result<int> countOf(db::Database& db, const Statement& s) {
    auto q = db.exec(s.text, s.binds);
    if (!q)
        return q.error();
    return q->next() ? q->value(0).toInt() : 0;
}

core::Result<QList<VoucherListRow>> rowsOf(db::Database& db, const Statement& s) {
    auto q = db.exec(s.text, s.binds);
    if (!q)
        return q.error();
    QList<VoucherListRow> out;
    while (q->next())
        out.append({q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                    q->value(3).toInt() != 0});
    return out;
}

} // namespace

core::Result<QSqlQuery> VoucherListStore::headersQuery(const VoucherListFilter& filter,
                                                       const SqlClause& search) {
    Statement s = filtered(m_db, kHeaders, filter, search, Read::Walk);
    s.text += QString::fromLatin1(kOrder);
    QSqlQuery q(m_db.sql()); // scrollable: a caller may read rows by position
    if (!q.prepare(s.text))
        return db::sqlError(s.text, q.lastError());
    for (auto it = s.binds.cbegin(); it != s.binds.cend(); ++it)
        q.bindValue(bindName(it.key()), it.value());
    if (!q.exec())
        return db::sqlError(s.text, q.lastError());
    return q;
}

core::Result<int> VoucherListStore::count(const VoucherListFilter& filter,
                                          const SqlClause& search) {
    return countOf(m_db, filtered(m_db, kCount, filter, search, Read::Count));
}

core::Result<std::optional<int>> VoucherListStore::rowOf(const VoucherListFilter& filter,
                                                         const SqlClause& search,
                                                         const QString& notedef,
                                                         const QString& noteno) {
    auto found = countOf(m_db, placed(m_db, kCount, filter, search, kThis, notedef, noteno));
    if (!found)
        return found.error();
    if (*found == 0)
        return std::optional<int>();
    int before = 0;
    for (const char* part : {kNumberBelow, kSameNumberKindBelow}) { // (4)
        const Read read = part == kNumberBelow ? Read::Walk : Read::Placed;
        auto n = countOf(m_db, placed(m_db, kCount, filter, search, part, notedef, noteno, read));
        if (!n)
            return n.error();
        before += *n;
    }
    return std::optional<int>(before);
}

core::Result<QList<VoucherListRow>> VoucherListStore::rows(const VoucherListFilter& filter,
                                                           const SqlClause& search, Side side,
                                                           const QString& notedef,
                                                           const QString& noteno, int limit) {
    const char* place = side == Side::Before ? kBefore : side == Side::From ? kFromThis : kAfter;
    Statement s = placed(m_db, kRows, filter, search, place, notedef, noteno,
                         side == Side::Before ? Read::Walk : Read::Placed);
    s.text += QString::fromLatin1(side == Side::Before ? kOrderBackwards : kOrder);
    s.text += QString::fromLatin1(kLimit);
    s.binds.insert(QStringLiteral("limit"), limit);
    auto out = rowsOf(m_db, s);
    if (out && side == Side::Before)
        std::reverse(out->begin(), out->end());
    return out;
}

core::Result<QList<VoucherListRow>> VoucherListStore::rowsAt(const VoucherListFilter& filter,
                                                             const SqlClause& search, int first,
                                                             int limit) {
    Statement s = filtered(m_db, kRows, filter, search, Read::Walk);
    s.text += QString::fromLatin1(kOrder);
    s.text += QString::fromLatin1(kLimitOffset);
    s.binds.insert(QStringLiteral("limit"), limit);
    s.binds.insert(QStringLiteral("offset"), std::max(0, first));
    return rowsOf(m_db, s);
}

} // namespace vouchers
