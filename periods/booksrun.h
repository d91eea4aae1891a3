#pragma once
// booksrun.h: the transaction of a period run (closing, taking a closing back, period lock,
// data deletion) that holds the books alone.
// Contract: runHoldingBooks() begins a transaction, takes the books alone
// (vouchers/bookslock.h), reads the session's settings again - so every check and figure of
// `work` is taken from what the run is about to write over - runs `work` and commits. A
// failure of any step rolls everything back; a deadlock or serialization failure that a
// server broke runs the whole of it again, db::kConflictAttempts times in all.
// `work` returns ErrorCode::Refused (with the message to show) to stop without writing.

#include <functional>

#include "core/result.h"

namespace db {
class Database;
}

namespace shell {
struct SessionContext;
}

namespace periods {

class PeriodStore;

core::Status runHoldingBooks(PeriodStore& store, shell::SessionContext& session,
                             const std::function<core::Status()>& work);

} // namespace periods
