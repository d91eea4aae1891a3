#pragma once
// useraccountstore.h: the statements of user maintenance on the company tables `User` and
// `Powr` (sign-in and the dispatcher read them through shell/userstore.h and
// shell/rightsstore.h).
// Contract:
//   - users() gives the users in key order (Sys, ID) without the password field: the stored
//     hash is never read here. `filter` is a condition over fixed field names with bound
//     values (vouchers/searchconditionstore.h, target Users); empty: every user.
//   - otherUsersWithId() counts the users whose ID equals `id` ignoring letter case, apart
//     from the record (sys, exceptId) itself.
//   - writeRights() replaces the rights rows of the accounting subsystem of `oldId` and of
//     `id` (IDs and subsystem compared ignoring letter case) by one row (id, "ac", flags);
//     removeRights() deletes the rows of `id`. Neither opens a transaction: the editor holds
//     one around the user and its rights.
//   - removeUser() deletes the record (sys, id), exactly.
//   - Failed statements are Errors naming the statement, with the engine's text.

#include <QList>
#include <QString>
#include <QVariantMap>

#include "core/result.h"
#include "shell/dispatcher.h"
#include "shell/userstore.h"

namespace db {
class Database;
}

namespace admin {

// The subsystem code of the accounting system's rights rows, as written.
inline constexpr char16_t kRightsSubsystem[] = u"ac";

struct UserFilter {
    QString text; // condition over fixed names; empty for none
    QVariantMap binds;
};

class UserAccountStore {
public:
    explicit UserAccountStore(db::Database& company) : m_db(company) {}

    core::Result<QList<shell::UserRecord>> users(const UserFilter& filter = {}) const;
    core::Result<int> otherUsersWithId(const QString& id, const QString& sys,
                                       const QString& exceptId) const;
    core::Status writeRights(const QString& oldId, const QString& id, const shell::Rights& rights);
    core::Status removeRights(const QString& id);
    core::Status removeUser(const QString& sys, const QString& id);

private:
    db::Database& m_db;
};

} // namespace admin
