#pragma once
// ledgerdrift.h: after an import, the ledger of the new company compared with what posting
// its vouchers gives, year by year, and the rebuild that makes them agree.
//
// Books kept elsewhere may carry their own drift: entries and month rows that no longer
// match the vouchers. For every accounting year present (in the vouchers, the entries or
// the month rows) the comparison runs the rebuild's four damage checks
// (tools/reprocess/reprocessstore.h) and compares, per account and accounting period,
//   - the ledger entries (not the closing entries "X") with the entries posting would write,
//   - the month rows of AcBLCE (not the opening rows "00") with posting's month figures,
// amounts to the ten-thousandth, counts exactly (vouchers/bulkposting.h gives posting's
// side). Nothing is changed. rebuildLedger() regenerates every such year with the rebuild
// (tools/reprocess/reprocess.h), which keeps "X" entries and "00" rows.

#include <functional>

#include <QString>
#include <QStringList>

#include "core/result.h"

namespace db {
class Database;
}
namespace shell {
struct SessionContext;
class Prompter;
} // namespace shell

namespace paradox {

struct LedgerDrift {
    QList<int> years;        // the accounting years compared
    QStringList damage;      // a check's message and its row count, per year
    QStringList differences; // one line per account and period that differs
    bool clean() const { return damage.isEmpty() && differences.isEmpty(); }
};

// `session` carries the company's settings (AcParam: Year, StartM) and today's date.
core::Result<LedgerDrift> compareLedger(db::Database& company,
                                        const shell::SessionContext& session);

// Rebuilds every year of `years` in turn; the first year the rebuild refuses ends the run
// with its message (the years before it stay rebuilt, each in its own transaction).
core::Status rebuildLedger(db::Database& company, const shell::SessionContext& session,
                           shell::Prompter& prompter, const QList<int>& years,
                           const std::function<void(const QString&)>& step = {});

} // namespace paradox
