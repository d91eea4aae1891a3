// useraccountstore.cpp: statements on `User` and `Powr` for user maintenance.
// Invariants:
//   (1) The password field is never selected here.
//   (2) Rights rows are matched ignoring letter case ("ac", "Ac" and "AC" are one subsystem),
//       so a rewrite never leaves a second row that the dispatcher might read first.

#include "admin/useraccountstore.h"

#include <QSqlQuery>

#include "db/database.h"

namespace admin {

namespace {

// The columns are read by position in users(), so their order must match the order of the
// UserRecord fields filled there.
constexpr auto kUsersHead = "SELECT Sys, ID, Name, Name1, Title, CDate, CUser, UDate, UUser "
                            "FROM \"user\"";
constexpr auto kUsersOrder = " ORDER BY Sys, ID";
// Counts users whose ID matches ignoring case, except the record itself, which is matched exactly
// on Sys and ID. For example, renaming ("A","bob") to "BOB" excludes its own row, so the count is
// 0 unless another user holds bob in any case.
constexpr auto kOtherUsersWithId =
    "SELECT COUNT(*) FROM \"user\" WHERE upper(ID) = upper(:id) AND NOT (Sys = :sys AND ID = "
    ":exceptId)";
constexpr auto kRemoveRights =
    "DELETE FROM Powr WHERE upper(Id) = upper(:id) AND upper(SID) = upper(:sid)";
constexpr auto kRemoveUser = "DELETE FROM \"user\" WHERE Sys = :sys AND ID = :id";

// A null text would be bound as NULL, which equals nothing, not even ''.
QString bindable(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

// Every Powr row this file writes or removes uses this single subsystem value.
QString subsystem() {
    return QString::fromUtf16(kRightsSubsystem);
}

} // namespace

// An empty filter text lists all users. Otherwise the text becomes the WHERE condition, and its
// placeholders are filled from filter.binds.
core::Result<QList<shell::UserRecord>> UserAccountStore::users(const UserFilter& filter) const {
    QString statement = QString::fromLatin1(kUsersHead);
    if (!filter.text.isEmpty())
        statement += QStringLiteral(" WHERE ") + filter.text;
    statement += QLatin1String(kUsersOrder);
    auto q = m_db.exec(statement, filter.binds);
    if (!q)
        return q.error();
    QList<shell::UserRecord> rows;
    while (q->next()) {
        shell::UserRecord r;
        int i = 0;
        for (QString* field :
             {&r.Sys, &r.ID, &r.Name, &r.Name1, &r.Title, &r.CDate, &r.CUser, &r.UDate, &r.UUser})
            *field = q->value(i++).toString();
        rows << r;
    }
    return rows;
}

core::Result<int> UserAccountStore::otherUsersWithId(const QString& id, const QString& sys,
                                                     const QString& exceptId) const {
    auto q = m_db.exec(QString::fromLatin1(kOtherUsersWithId),
                       {{QStringLiteral("id"), bindable(id)},
                        {QStringLiteral("sys"), bindable(sys)},
                        {QStringLiteral("exceptId"), bindable(exceptId)}});
    if (!q)
        return q.error();
    // A query that returns no row counts as 0.
    return q->next() ? q->value(0).toInt() : 0;
}

core::Status UserAccountStore::writeRights(const QString& oldId, const QString& id,
                                           const shell::Rights& rights) {
    // Rows under both the old and the new ID are removed before inserting. A rename therefore
    // leaves nothing under the old ID, and rewriting the same user does not add a second row. When
    // oldId equals id, the second delete finds nothing.
    if (auto s = removeRights(oldId); !s)
        return s;
    if (auto s = removeRights(id); !s)
        return s;
    // Each right is stored as 1 or 0.
    const auto flag = [](bool on) { return on ? 1 : 0; };
    auto inserted = m_db.insert(QStringLiteral("Powr"), {{QStringLiteral("Id"), id},
                                                         {QStringLiteral("SID"), subsystem()},
                                                         {QStringLiteral("PF"), flag(rights.PF)},
                                                         {QStringLiteral("PU"), flag(rights.PU)},
                                                         {QStringLiteral("PR"), flag(rights.PR)},
                                                         {QStringLiteral("PQ"), flag(rights.PQ)},
                                                         {QStringLiteral("PC"), flag(rights.PC)},
                                                         {QStringLiteral("PM"), flag(rights.PM)}});
    if (!inserted)
        return inserted.error();
    return {};
}

core::Status UserAccountStore::removeRights(const QString& id) {
    auto q = m_db.exec(QString::fromLatin1(kRemoveRights),
                       {{QStringLiteral("id"), id}, {QStringLiteral("sid"), subsystem()}});
    if (!q)
        return q.error();
    return {};
}

// Unlike the rights statements, this matches Sys and ID exactly, and it deletes no Powr rows.
core::Status UserAccountStore::removeUser(const QString& sys, const QString& id) {
    auto q = m_db.exec(QString::fromLatin1(kRemoveUser),
                       {{QStringLiteral("sys"), sys}, {QStringLiteral("id"), id}});
    if (!q)
        return q.error();
    return {};
}

} // namespace admin
