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
    if (m_db.isEnclosed()) { // (4)
        m_open = m_joined = true;
        return {};
    }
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
    if (m_joined) {
        m_open = false;
        return {};
    }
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
    if (m_joined) {
        m_db.m_enclosingSpoiled = true;
        return;
    }
    m_db.m_inTransaction = false;
    (void)m_db.exec(QStringLiteral("ROLLBACK"));
}

EnclosingTransaction::~EnclosingTransaction() {
    rollback();
}

core::Status EnclosingTransaction::begin() {
    if (auto s = m_tx.begin(); !s)
        return s;
    m_db.m_enclosed = true;
    m_db.m_enclosingSpoiled = false;
    return {};
}

core::Status EnclosingTransaction::commit() {
    m_db.m_enclosed = false;
    if (m_db.m_enclosingSpoiled && m_tx.isOpen()) { // (4)
        m_tx.rollback();
        return core::Error{core::ErrorCode::Failed,
                           QStringLiteral("a part of the work failed; nothing was stored")};
    }
    return m_tx.commit();
}

void EnclosingTransaction::rollback() {
    m_db.m_enclosed = false;
    m_tx.rollback();
}

core::Status EnclosingTransaction::beginUnit() {
    if (!m_db.m_enclosed || m_db.m_enclosingSpoiled)
        return core::Error{core::ErrorCode::Invalid,
                           QStringLiteral("no enclosing transaction to hold a unit")};
    auto marked = m_db.exec(QStringLiteral("SAVEPOINT unit"));
    if (!marked)
        return marked.error();
    return {};
}

core::Status EnclosingTransaction::endUnit(bool keep) {
    if (!m_db.m_enclosed)
        return core::Error{core::ErrorCode::Invalid, QStringLiteral("no unit to end")};
    if (!keep || m_db.m_enclosingSpoiled) {
        // Also brings a server transaction that a failed statement broke back into use.
        auto undone = m_db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT unit"));
        if (!undone)
            return undone.error();
        m_db.m_enclosingSpoiled = false;
    }
    auto released = m_db.exec(QStringLiteral("RELEASE SAVEPOINT unit"));
    if (!released) {
        m_db.m_enclosingSpoiled = true;
        return released.error();
    }
    return {};
}

core::Status lockTablesForWriting(Database& db, const QStringList& tables) {
    if (db.isSqlite() || tables.isEmpty())
        return {};
    if (!db.inTransaction())
        return core::Error{core::ErrorCode::Invalid,
                           QStringLiteral("tables are locked inside a transaction only")};
    QStringList names;
    for (const QString& t : tables)
        names << quoted(t);
    // SHARE ROW EXCLUSIVE conflicts with every writer (ROW EXCLUSIVE) and with itself, not
    // with readers.
    auto locked = db.exec(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE")
                              .arg(names.join(QStringLiteral(", "))));
    if (!locked)
        return locked.error();
    return {};
}

} // namespace db
