// bookslock.cpp: the table locks of bookslock.h.
// Invariants: those of bookslock.h.

#include "vouchers/bookslock.h"

#include <QStringList>

#include "db/database.h"
#include "db/transaction.h"

namespace vouchers {

namespace {

// (3) The order every maintenance run takes them in; AcParam comes first.
const QStringList kBooks = {QStringLiteral("AcParam"), QStringLiteral("AcNOTH"),
                            QStringLiteral("AcNOTD"),  QStringLiteral("AcCounter"),
                            QStringLiteral("AcACC"),   QStringLiteral("AcBLCE"),
                            QStringLiteral("AcDEPT")};

// An enclosed database counts as being inside a transaction, so both lock calls accept it.
core::Status requireTransaction(db::Database& db) {
    if (db.inTransaction() || db.isEnclosed())
        return {};
    return core::Error{core::ErrorCode::Invalid,
                       QStringLiteral("the books are locked inside a transaction only")};
}

} // namespace

core::Status shareBooks(db::Database& db) {
    if (auto s = requireTransaction(db); !s)
        return s;
    // SQLite returns success without running any statement.
    if (db.isSqlite())
        return {};
    // Only AcParam is locked for voucher writers; the lock stays until the transaction ends, so
    // any read of the period settings after this call comes after a running maintenance commit.
    auto locked = db.exec(QStringLiteral("LOCK TABLE acparam IN ROW EXCLUSIVE MODE"));
    if (!locked)
        return locked.error();
    return {};
}

core::Status takeBooksAlone(db::Database& db) {
    if (auto s = requireTransaction(db); !s)
        return s;
    // The tables are handed over in kBooks order, AcParam first, which is the fixed order
    // invariant (3) needs.
    return db::lockTablesForWriting(db, kBooks);
}

} // namespace vouchers
