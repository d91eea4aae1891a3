#pragma once
// bookslock.h: which writers may work on the books (vouchers, ledger entries, month totals
// and the period settings of AcParam) at the same time.
// Saves, changes, deletions and voids of vouchers share the books with one another; the
// maintenance runs (year-end closing and taking it back, period lock, data deletion, ledger
// rebuild) have them alone, from before their first read to their commit, so that what they
// read is what they write over and a voucher save never slips in between.
// Invariants:
//   (1) Both calls run inside a transaction (ErrorCode::Invalid otherwise) and hold until it
//       ends.
//   (2) SQLite: BEGIN IMMEDIATE already lets one writer in at a time; both calls do nothing.
//   (3) Server: every writer takes AcParam first - a voucher writer in ROW EXCLUSIVE mode
//       (voucher writers do not wait for one another), a maintenance run in SHARE ROW
//       EXCLUSIVE mode followed by the tables of the books in one fixed order - so no two of
//       them ever wait for each other in a circle. Either waits up to the busy timeout for
//       the other (ErrorCode::Busy past it).
//   (4) A voucher writer reads the period settings only after shareBooks(): a save that
//       waited behind a closing sees the closed year.

#include "core/result.h"

namespace db {
class Database;
}

namespace vouchers {

[[nodiscard]] core::Status shareBooks(db::Database& db);
[[nodiscard]] core::Status takeBooksAlone(db::Database& db);

} // namespace vouchers
