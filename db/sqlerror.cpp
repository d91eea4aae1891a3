// sqlerror.cpp: maps engine failures to the error codes of sqlerror.h.
// Invariants: those of sqlerror.h. The SQLite driver reports the primary or the extended
// result code depending on its build, so the engine's message text decides as well.

#include "db/sqlerror.h"

namespace db {

namespace {

// SQLite result codes (primary and extended).
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteConstraint = 19;
constexpr int kSqliteConstraintCheck = 275;
constexpr int kSqliteConstraintNotNull = 1299;
constexpr int kSqliteConstraintPrimaryKey = 1555;
constexpr int kSqliteConstraintUnique = 2067;

} // namespace

core::ErrorCode engineErrorCode(const QSqlError& error) {
    const QString native = error.nativeErrorCode();
    const QString text = error.databaseText();
    // PostgreSQL reports SQLSTATE texts.
    if (native == u"23505")
        return core::ErrorCode::KeyViolation;
    if (native == u"23502" || native == u"23514")
        return core::ErrorCode::RequiredMissing;
    if (native == u"55P03")
        return core::ErrorCode::Busy;
    if (native == u"40P01" || native == u"40001")
        return core::ErrorCode::Conflict;

    bool isNumber = false;
    const int code = native.toInt(&isNumber);
    if (text.contains(u"UNIQUE constraint failed") || code == kSqliteConstraintPrimaryKey ||
        code == kSqliteConstraintUnique)
        return core::ErrorCode::KeyViolation;
    if (text.contains(u"NOT NULL constraint failed") || text.contains(u"CHECK constraint failed") ||
        code == kSqliteConstraintNotNull || code == kSqliteConstraintCheck)
        return core::ErrorCode::RequiredMissing;
    if (isNumber && ((code & 0xff) == kSqliteBusy || (code & 0xff) == kSqliteLocked))
        return core::ErrorCode::Busy;
    if (text.contains(u"database is locked"))
        return core::ErrorCode::Busy;
    if (isNumber && (code & 0xff) == kSqliteConstraint)
        return core::ErrorCode::KeyViolation;
    return core::ErrorCode::Sql;
}

core::Error sqlError(const QString& what, const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return core::Error{engineErrorCode(error), what + QStringLiteral(": ") + text};
}

} // namespace db
