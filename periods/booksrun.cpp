// booksrun.cpp: the transaction of booksrun.h.

#include "periods/booksrun.h"

#include "db/transaction.h"
#include "periods/parampost.h"
#include "periods/periodstore.h"
#include "vouchers/bookslock.h"

namespace periods {

// Each retry builds its own Transaction inside the lambda, so every attempt starts fresh. The
// books are taken before the settings are reloaded, so `work` checks settings read while the books
// are held.
core::Status runHoldingBooks(PeriodStore& store, shell::SessionContext& session,
                             const std::function<core::Status()>& work) {
    db::Database& company = store.database();
    return db::retryingConflicts([&]() -> core::Status {
        db::Transaction tx(company);
        if (auto s = tx.begin(); !s)
            return s;
        if (auto s = vouchers::takeBooksAlone(company); !s)
            return s;
        if (auto s = reloadSettings(store, session); !s)
            return s;
        if (auto s = work(); !s)
            return s;
        return tx.commit();
    });
}

} // namespace periods
