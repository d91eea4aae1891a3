// periodcommand.cpp: period processing from the command line, through the runs the period
// windows call (periods/yearendclosing.h, periodlock.h, datadeletion.h):
//     close-year [--yes]                      closes the current year NowY
//     lock-period [--yes]                     locks up to December of last year
//     delete-closing [--yes]                  takes back the closing of NowY - 1
//     delete-range --from yyyymmdd --to yyyymmdd [--yes]
//                                             deletes the data of a range of the current year
// --yes (here or before the command) answers the system's questions with Yes; without it
// they are answered No and nothing is changed.
// Invariants:
//   (1) The show checks of each window run first; what they refuse is refused here too.
//   (2) The system's messages are on standard error; a refusal or failure exits 1.

#include "cli/command.h"
#include "cli/signin.h"
#include "periods/datadeletion.h"
#include "periods/netincomesource.h"
#include "periods/periodlock.h"
#include "periods/yearendclosing.h"
#include "shell/dataservices.h"
#include "shell/externallink.h"

namespace {

// The command's own arguments: --yes and, for a range, --from and --to.
struct PeriodArgs {
    bool yes = false;
    QString from;
    QString to;
};

std::optional<PeriodArgs> readArgs(cli::Invocation& inv, bool withRange, int* code) {
    cli::ArgReader args(inv.args);
    PeriodArgs p;
    p.yes = args.takeFlag(QStringLiteral("--yes"));
    if (withRange) {
        p.from = args.take(QStringLiteral("--from")).value_or(QString());
        p.to = args.take(QStringLiteral("--to")).value_or(QString());
    }
    const QString error = withRange && (p.from.isEmpty() || p.to.isEmpty())
                              ? QStringLiteral("--from yyyymmdd and --to yyyymmdd are required")
                              : QString();
    if (!args.finish(inv, 0, error)) {
        *code = cli::kExitUsage;
        return std::nullopt;
    }
    return p;
}

// Signs in and runs `action` with the prompter that answers as asked; 1 unless the action
// says the run was done.
template <typename Action> int runSignedIn(cli::Invocation& inv, bool withRange, Action action) {
    int code = cli::kExitOk;
    const auto args = readArgs(inv, withRange, &code);
    if (!args)
        return code;
    auto signedIn = cli::signIn(inv, &code);
    if (!signedIn)
        return code;
    shell::CliPrompter yes(shell::Answer::Yes);
    shell::CliPrompter& prompter = args->yes ? yes : inv.prompter;
    const bool done = action(*signedIn->services, prompter, *args);
    return done ? cli::kExitOk : cli::kExitRefused;
}

bool ranToEnd(periods::DataDeletion::Outcome outcome) {
    using Outcome = periods::DataDeletion::Outcome;
    return outcome == Outcome::Continue || outcome == Outcome::Finished;
}

int closeYear(cli::Invocation& inv) {
    return runSignedIn(
        inv, false, [&](shell::DataServices& data, shell::Prompter& prompter, const PeriodArgs&) {
            periods::YearEndClosing closing(data.company(), inv.session, prompter,
                                            periods::incomeStatementNetIncome(data.company()));
            if (!closing.prepare().canClose)
                return false; // (1)
            const QString before = inv.session.settings.NowY;
            closing.confirmAndRun();
            return inv.session.settings.NowY != before;
        });
}

int lockPeriod(cli::Invocation& inv) {
    return runSignedIn(
        inv, false, [&](shell::DataServices& data, shell::Prompter& prompter, const PeriodArgs&) {
            periods::PeriodLock lock(data.company(), inv.session, prompter);
            const periods::LockView view = lock.prepare();
            return view.canLock && lock.confirmAndRun(view.target); // (1)
        });
}

int deleteClosing(cli::Invocation& inv) {
    return runSignedIn(
        inv, false, [&](shell::DataServices& data, shell::Prompter& prompter, const PeriodArgs&) {
            periods::DataDeletion deletion(data.company(), inv.session, prompter);
            return ranToEnd(deletion.takeBackClosing());
        });
}

int deleteRange(cli::Invocation& inv) {
    return runSignedIn(
        inv, true,
        [&](shell::DataServices& data, shell::Prompter& prompter, const PeriodArgs& args) {
            periods::DataDeletion deletion(data.company(), inv.session, prompter,
                                           [&data] { return data.external().connection(); });
            return ranToEnd(deletion.deleteRange(args.from, args.to));
        });
}

const cli::Registrar kCloseYear{{QStringLiteral("close-year"), QStringLiteral("[--yes]"),
                                 QStringLiteral("close the current accounting year"), closeYear,
                                 cli::Needs::entry(cli::entry::kClosing)}};
const cli::Registrar kLockPeriod{{QStringLiteral("lock-period"), QStringLiteral("[--yes]"),
                                  QStringLiteral("lock the periods up to December of last year"),
                                  lockPeriod, cli::Needs::entry(cli::entry::kPeriodLock)}};
const cli::Registrar kDeleteClosing{{QStringLiteral("delete-closing"), QStringLiteral("[--yes]"),
                                     QStringLiteral("take back the latest year-end closing"),
                                     deleteClosing, cli::Needs::entry(cli::entry::kDeletion)}};
const cli::Registrar kDeleteRange{
    {QStringLiteral("delete-range"), QStringLiteral("--from yyyymmdd --to yyyymmdd [--yes]"),
     QStringLiteral("delete every voucher and balance of a date range"), deleteRange,
     cli::Needs::entry(cli::entry::kDeletion)}};

} // namespace
