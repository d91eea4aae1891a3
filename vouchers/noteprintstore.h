#pragma once
// noteprintstore.h: the voucher print query `qryNote`: the lines of one kind whose voucher
// date lies in a range, with their headers, ordered by voucher number, line sequence and side.
// Contract:
//   - One statement for both print windows; every condition value is bound (dates, kind,
//     number bounds), the void condition is fixed text.
//   - Header and line are joined on number and kind, so a receipt and a transfer voucher that
//     happen to share a number never mix.
//   - Names come from the chart (AcSBJD), the users (User) and the departments (Depart),
//     compared ignoring letter case; a missing name is empty, never a lost row.
// Failures: the engine's error (ErrorCode::Sql, Busy) naming the query.
// Calculated fields: noteprintrows.h.

#include <QList>

#include "core/result.h"
#include "vouchers/noteprintrows.h"

namespace db {
class Database;
}

namespace vouchers {

class NotePrintStore {
public:
    explicit NotePrintStore(db::Database& company) : m_db(company) {}

    // The rows without their calculated fields (notedate1, notetext).
    core::Result<QList<NotePrintRow>> rows(const NoteQuery& query);

private:
    db::Database& m_db;
};

} // namespace vouchers
