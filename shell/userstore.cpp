// userstore.cpp: the statements that read `User` records.
// Invariants:
//   (1) Look-ups bind the ID; the case-insensitive one compares upper() of both sides, which
//       the catalogue's User_ID_ci index serves.
//   (2) A field the stored table lacks reads as empty text (older layouts must still sign in
//       far enough to be told they are old).
// Layout of the table: db/catalogue.cpp.

#include "shell/userstore.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "db/database.h"
#include "db/schema.h"

namespace shell {

namespace {

constexpr auto kUserIgnoringCase =
    "SELECT * FROM \"user\" WHERE upper(ID) = upper(:id) ORDER BY ID, Sys LIMIT 1";
constexpr auto kUserExact = "SELECT * FROM \"user\" WHERE ID = :id ORDER BY Sys LIMIT 1";

QString text(const QSqlQuery& query, const char* field) {
    const int column = query.record().indexOf(QString::fromLatin1(field));
    return column < 0 ? QString() : query.value(column).toString();
}

UserRecord fromQuery(const QSqlQuery& q) {
    return UserRecord{text(q, "Sys"),   text(q, "ID"),    text(q, "PsWd"),    text(q, "Name"),
                      text(q, "Name1"), text(q, "Title"), text(q, "CDate"),   text(q, "CUser"),
                      text(q, "UDate"), text(q, "UUser"), text(q, "DataType")};
}

core::Result<std::optional<UserRecord>> firstUser(db::Database& db, const char* statement,
                                                  const QString& id) {
    auto query = db.exec(QString::fromLatin1(statement), {{QStringLiteral("id"), id}});
    if (!query)
        return query.error();
    if (!query->next())
        return std::optional<UserRecord>{};
    return std::optional<UserRecord>{fromQuery(*query)};
}

} // namespace

core::Result<std::optional<UserRecord>> UserStore::findIgnoringCase(const QString& id) const {
    return firstUser(m_db, kUserIgnoringCase, id);
}

core::Result<std::optional<UserRecord>> UserStore::find(const QString& id) const {
    return firstUser(m_db, kUserExact, id);
}

int UserStore::fieldCount() const {
    return static_cast<int>(db::storedColumns(m_db, QStringLiteral("User")).size());
}

} // namespace shell
