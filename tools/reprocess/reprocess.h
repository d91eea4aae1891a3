#pragma once
// reprocess.h: the ledger rebuild of one company over one date range inside one accounting
// year: four damage checks, then the repair of headers that lines lost, the offset amounts of
// lines, the range's ledger entries (`AcACC`) and the month rows (`AcBLCE`, `AcDEPT`) of its
// months regenerated from the vouchers, and the settled amounts of entries.
//
// The rebuild writes what posting writes (vouchers/posting.h), through its set form for a
// whole range (vouchers/bulkposting.h):
//   - entries of the vouchers dated in the range, Cdate the voucher's last stamp (Udate, else
//     Cdate: the date posting ran with; an entry that existed keeps its own), no other
//     stamps, the cash entry with the first line's text, department and project;
//   - month rows of the range's whole months keyed by accounting period (Years/Months from
//     ToAccountingPeriod), a cash voucher counted once on its cash account;
//   - month rows are refilled, never deleted, so rows posting left at zero stay: a row whose
//     figures come out unchanged (to the ten-thousandth) is left as it was, a corrected one
//     (zeroed when no voucher touches it) is stamped with today's date, a missing one is
//     created with the stamps posting would have given it. On sound data a rebuild
//     therefore changes nothing.
// Year-end entries ("X") and opening rows (period "00") are never touched.
//
// Contract:
//   - Everything runs in one transaction taken at the start, which also keeps other
//     programs from writing the company meanwhile; a check that finds damage, a failure or a
//     stop rolls it back whole, so nothing is ever half rebuilt.
//   - Messages go through the prompter with the system's texts; the result says how the run
//     ended and carries the rows to show.

#include <functional>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "tools/reprocess/reprocessstore.h"

namespace db {
class Database;
}
namespace shell {
struct SessionContext;
class Prompter;
} // namespace shell

namespace reprocess {

// How a run reports its way; every member may be empty.
struct Progress {
    std::function<void(const QString& step)> step;     // a step begins (its status text)
    std::function<void(int done, int total)> advanced; // rows of the current step
    std::function<bool()> stopRequested;               // asked before each step and row
    std::function<void(const CheckRows& rows)> found;  // a check's rows, before its message
};

enum class Outcome {
    Done,         // rebuilt and committed
    Refused,      // bad range, company busy: nothing done
    DamageFound,  // a check found rows (in `grid`): nothing changed
    MissingLines, // `problemKeys` lists links to entries or lines that do not exist
    Stopped,      // the user stopped: nothing changed
    Failed,       // a database error (its text shown): nothing changed
};

struct Result {
    Outcome outcome = Outcome::Failed;
    QString message; // the text shown at the end
    CheckRows grid;
    QStringList problemKeys; // "number-line"
    QDateTime started, finished;
};

// "驗算日期自 … 至 …": the run. `session` gives the settings (StartM, Year, the default cash
// accounts) and today's date.
Result run(db::Database& company, const shell::SessionContext& session, shell::Prompter& prompter,
           const QDate& day1, const QDate& day2, const Progress& progress = {});

// "[D ]hh:mm:ss" of a number of seconds: whole days and a blank when there is one.
QString durationText(qint64 seconds);

} // namespace reprocess
