// voucherliststore.cpp: the statements of the voucher list.
// Invariants:
//   (1) A statement is one of the constants below plus fixed condition pieces; the only
//       other text is a search clause of fixed names (searchconditionstore.h); values are
//       bound.
//   (2) A real date bound is a plain range on notedate read through the notedate index, and
//       only that range is sorted: opening costs what the range holds. Without one the list
//       walks the number index and fetches only what the grid shows.

#include "vouchers/voucherliststore.h"

#include <QSqlError>
#include <QVariantMap>

#include "db/database.h"
#include "db/sqlerror.h"

namespace vouchers {

namespace {

constexpr auto kHeaders =
    "SELECT notedef, noteno, notedate, outcode, Cdate, Cuser, Udate, Uuser FROM AcNOTH";
constexpr auto kCount = "SELECT count(*) FROM AcNOTH";
constexpr auto kOrder = " ORDER BY noteno, notedef";
// The same order without the number index, so that the engine reads the date range through
// the notedate index and sorts only that range (invariant 2).
constexpr auto kOrderOfRange = " ORDER BY noteno || '', notedef";
// A lower bound at or before this date bounds nothing in practice (the list's "everything");
// the list then walks the number index and reads only the rows it shows.
constexpr auto kEarliest = "19900101";
constexpr auto kFrom = "notedate >= :from";
constexpr auto kKind = "notedef = :kind";
// Within a date range the kind is only a filter: the key index of the kind would read all
// vouchers of that kind.
constexpr auto kKindInRange = "notedef || '' = :kind";
constexpr auto kBefore = "(noteno < :no OR (noteno = :no AND notedef < :def))";
constexpr auto kThis = "notedef = :def AND noteno = :no";

bool isBounded(const VoucherListFilter& filter) {
    return filter.from > QString::fromLatin1(kEarliest);
}

struct Statement {
    QString text;
    QVariantMap binds;
};

Statement filtered(const char* head, const VoucherListFilter& filter, const SqlClause& search,
                   const char* extra = nullptr) {
    QStringList conditions;
    Statement s;
    if (!filter.from.isEmpty()) {
        conditions << QString::fromLatin1(kFrom);
        s.binds.insert(QStringLiteral("from"), filter.from);
    }
    if (filter.kind) {
        conditions << QString::fromLatin1(isBounded(filter) ? kKindInRange : kKind);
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

QString bindName(const QString& key) {
    return key.startsWith(u':') ? key : u':' + key;
}

} // namespace

core::Result<QSqlQuery> VoucherListStore::headersQuery(const VoucherListFilter& filter,
                                                       const SqlClause& search) {
    Statement s = filtered(kHeaders, filter, search);
    s.text += QString::fromLatin1(isBounded(filter) ? kOrderOfRange : kOrder);
    QSqlQuery q(m_db.sql()); // scrollable: the grid model reads rows by position
    if (!q.prepare(s.text))
        return db::sqlError(s.text, q.lastError());
    for (auto it = s.binds.cbegin(); it != s.binds.cend(); ++it)
        q.bindValue(bindName(it.key()), it.value());
    if (!q.exec())
        return db::sqlError(s.text, q.lastError());
    return q;
}

core::Result<std::optional<int>> VoucherListStore::rowOf(const VoucherListFilter& filter,
                                                         const SqlClause& search,
                                                         const QString& notedef,
                                                         const QString& noteno) {
    auto countWith = [&](const char* extra) -> core::Result<int> {
        Statement s = filtered(kCount, filter, search, extra);
        s.binds.insert(QStringLiteral("def"), notedef);
        s.binds.insert(QStringLiteral("no"), noteno);
        auto q = m_db.exec(s.text, s.binds);
        if (!q)
            return q.error();
        return q->next() ? q->value(0).toInt() : 0;
    };
    auto listed = countWith(kThis);
    if (!listed)
        return listed.error();
    if (*listed == 0)
        return std::optional<int>();
    auto before = countWith(kBefore);
    if (!before)
        return before.error();
    return std::optional<int>(*before);
}

} // namespace vouchers
