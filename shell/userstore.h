#pragma once
// userstore.h: the records of the company table `User` as sign-in and the shared data services
// read them.
// Contract:
//   - findIgnoringCase() gives the user whose `ID` equals the given text without regard to
//     letter case (the first in `ID` order when stored IDs differ only in case); find() the
//     one whose `ID` equals it exactly. Both give nullopt when there is none and an Error (the
//     statement and the engine's text) when the table cannot be read.
//   - Records are read by field name, so a table of an older layout reads too: fields it lacks
//     come back empty. fieldCount() tells the layout (0 when the table does not exist).
//   - `PsWd` holds the stored password hash (db/passwordhash.h); nothing here compares it.
// Sign-in: shell/signin.h. User maintenance writes through db::Database::insert/update.

#include <optional>

#include <QString>

#include "core/result.h"

namespace db {
class Database;
}

namespace shell {

struct UserRecord {
    QString Sys; // "1" system user, "2" ordinary user
    QString ID;
    QString PsWd;  // salted hash, never the password
    QString Name;  // Chinese name
    QString Name1; // English name
    QString Title;
    QString CDate;
    QString CUser;
    QString UDate;
    QString UUser;
    QString DataType;
};

class UserStore {
public:
    explicit UserStore(db::Database& company) : m_db(company) {}

    core::Result<std::optional<UserRecord>> findIgnoringCase(const QString& id) const;
    core::Result<std::optional<UserRecord>> find(const QString& id) const;
    // Number of fields of the stored `User` table; the current layout has 11.
    int fieldCount() const;

private:
    db::Database& m_db;
};

// Fields of the current `User` layout (ending with `DataType`).
inline constexpr int kUserFieldCount = 11;

} // namespace shell
