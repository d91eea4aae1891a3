// transaction.cpp: BEGIN IMMEDIATE (SQLite) or BEGIN (server) / COMMIT / ROLLBACK around a
// unit of work.
// Invariants: those of transaction.h. The statements go through Database::exec() so that
// failures carry the engine's text and codes (db/sqlerror.h).

#include "db/transaction.h"

#include "db/database.h"

namespace db {

Transaction::~Transaction() {
    rollback();
}

core::Status Transaction::begin() {
    if (m_open)
        return core::Error{core::ErrorCode::Invalid, QStringLiteral("transaction already open")};
    if (m_db.m_inTransaction)
        return core::Error{core::ErrorCode::Invalid,
                           QStringLiteral("a transaction is already open on this connection")};
    auto started = m_db.exec(m_db.beginStatement());
    if (!started) {
        // SQLite reports a nested BEGIN as an error of its own; name it plainly.
        if (started.error().detail.contains(QStringLiteral("within a transaction")))
            return core::Error{core::ErrorCode::Invalid,
                               QStringLiteral("a transaction is already open on this connection")};
        return started.error();
    }
    m_open = true;
    m_db.m_inTransaction = true;
    return {};
}

core::Status Transaction::commit() {
    if (!m_open)
        return core::Error{core::ErrorCode::Invalid, QStringLiteral("no transaction to commit")};
    if (m_db.isServer()) {
        // A server turns the COMMIT of a transaction that a failed statement ended into a
        // silent rollback; asking first reports it as the failure it is.
        if (auto alive = m_db.exec(QStringLiteral("SELECT 1")); !alive) {
            rollback();
            return alive.error().within(QStringLiteral("nothing was stored"));
        }
    }
    auto done = m_db.exec(QStringLiteral("COMMIT"));
    if (!done) {
        rollback();
        return done.error();
    }
    m_open = false;
    m_db.m_inTransaction = false;
    return {};
}

void Transaction::rollback() {
    if (!m_open)
        return;
    m_open = false;
    m_db.m_inTransaction = false;
    (void)m_db.exec(QStringLiteral("ROLLBACK"));
}

} // namespace db
