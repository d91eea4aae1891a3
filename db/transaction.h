#pragma once
// transaction.h: one engine transaction held by an RAII guard.
// States: Idle -begin()-> Open -commit()-> Committed; Open -~Transaction()-> rolled back.
// Invariants:
//   (1) begin() takes the write lock at once (BEGIN IMMEDIATE on SQLite), waiting up to the
//       busy timeout for another workstation; a lock not obtained is ErrorCode::Busy.
//   (2) Every change made between begin() and a successful commit() is kept whole or not at
//       all: the destructor rolls back an open transaction, and so does a failed commit().
//   (3) One transaction per connection at a time; begin() on a connection that already has
//       one open is ErrorCode::Invalid - except inside an EnclosingTransaction (below).
//   (4) Inside an EnclosingTransaction a Transaction joins it and writes nothing of its own
//       (no savepoint: the engine then keeps no copy of every page a unit touches): its
//       commit leaves its changes to the enclosing transaction; its rollback spoils the
//       enclosing transaction, which from then on can only roll back (its commit fails and
//       rolls back), so a failed unit never gets stored with the others.
// Usage:
//     db::Transaction tx(database);
//     if (auto s = tx.begin(); !s) return s;
//     ... writes through database ...
//     return tx.commit();
// A unit of work that a server may end to break a deadlock (another workstation took the
// same rows in the other order) runs through retryingConflicts(), which runs it again.

#include <QStringList>

#include "core/result.h"

namespace db {

class Database;

class Transaction {
public:
    explicit Transaction(Database& db) : m_db(db) {}
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    [[nodiscard]] core::Status begin();
    [[nodiscard]] core::Status commit();
    // Rolls back now; a no-op unless the transaction is open.
    void rollback();
    bool isOpen() const { return m_open; }

private:
    Database& m_db;
    bool m_open = false;
    bool m_joined = false; // (4)
};

// Keeps every other writer out of `tables` until the transaction open on `db` ends; readers
// go on reading (a rebuild regenerating tables from others). A no-op on SQLite, whose
// BEGIN IMMEDIATE already lets one writer in; a server waits for writers under way up to
// the busy timeout (ErrorCode::Busy).
[[nodiscard]] core::Status lockTablesForWriting(Database& db, const QStringList& tables);

// One transaction around many units of work that must be kept whole together (an import
// of many vouchers, all or nothing): each Transaction begun on the connection meanwhile
// joins it (invariant 4). States as Transaction.
// A unit may also be kept apart (beginUnit/endUnit, a savepoint): one that fails is undone
// alone and the enclosing transaction goes on, so that many units share one commit (and
// one flush) while each stays whole or absent.
class EnclosingTransaction {
public:
    explicit EnclosingTransaction(Database& db) : m_db(db), m_tx(db) {}
    ~EnclosingTransaction();
    EnclosingTransaction(const EnclosingTransaction&) = delete;
    EnclosingTransaction& operator=(const EnclosingTransaction&) = delete;

    [[nodiscard]] core::Status begin();
    [[nodiscard]] core::Status commit();
    void rollback();

    // Marks where the next unit begins.
    [[nodiscard]] core::Status beginUnit();
    // Keeps the unit's changes, or (keep false, or the unit rolled back) undoes them all;
    // either way the enclosing transaction can go on. An error leaves it only to roll back.
    [[nodiscard]] core::Status endUnit(bool keep);

private:
    Database& m_db;
    Transaction m_tx;
};

// Runs `unit` (a whole transaction, begin to commit) again while it fails with
// ErrorCode::Conflict, kConflictAttempts times in all. A failed run has rolled back, so
// nothing of it stays; the last conflict comes back saying that the work was not stored.
inline constexpr int kConflictAttempts = 5;

template <class Unit> auto retryingConflicts(Unit&& unit) -> decltype(unit()) {
    for (int attempt = 1;; ++attempt) {
        auto result = unit();
        if (result || result.error().code != core::ErrorCode::Conflict)
            return result;
        if (attempt == kConflictAttempts)
            return core::Error{core::ErrorCode::Conflict,
                               QStringLiteral("other workstations kept changing the same rows; "
                                              "nothing was stored after %1 tries (%2)")
                                   .arg(kConflictAttempts)
                                   .arg(result.error().detail)};
    }
}

} // namespace db
