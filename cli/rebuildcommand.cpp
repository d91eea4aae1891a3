// rebuildcommand.cpp: "rebuild": the ledger rebuild of the signed-in company over a date range
// (tools/reprocess/reprocess.h), the run of the rebuild window.
//   --from yyyymmdd --to yyyymmdd
// Each step's text goes to standard output. When a check finds damage its rows follow, one
// per line, tab-separated under a heading line; links to missing lines or entries follow as
// "number-line". Exit 0 when rebuilt, 1 when refused, stopped by damage or failed (nothing
// changed except after links to missing entries, which keep the rebuild), 2 for usage errors.

#include <QDate>
#include <QStringList>

#include "cli/command.h"
#include "cli/signin.h"
#include "tools/reprocess/reprocess.h"

namespace {

int rebuild(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    const QString fromText = reader.take(QStringLiteral("--from")).value_or(QString());
    const QString toText = reader.take(QStringLiteral("--to")).value_or(QString());
    if (!reader.finish(inv))
        return cli::kExitUsage;
    const QDate from = QDate::fromString(fromText, QStringLiteral("yyyyMMdd"));
    const QDate to = QDate::fromString(toText, QStringLiteral("yyyyMMdd"));
    if (fromText.size() != 8 || toText.size() != 8 || !from.isValid() || !to.isValid())
        return cli::usageError(inv, QStringLiteral("--from and --to want dates as yyyymmdd"));

    int code = cli::kExitOk;
    const auto signedIn = cli::signIn(inv, &code);
    if (!signedIn)
        return code;
    reprocess::Progress progress;
    progress.step = [](const QString& step) { cli::printLine(step); };
    const reprocess::Result r = reprocess::run(signedIn->services->company(), inv.session,
                                               inv.prompter, from, to, progress);
    if (!r.grid.columns.isEmpty()) {
        cli::printLine(r.grid.columns.join(QLatin1Char('\t')));
        for (const QStringList& row : r.grid.rows)
            cli::printLine(row.join(QLatin1Char('\t')));
    }
    for (const QString& key : r.problemKeys)
        cli::printLine(key);
    return r.outcome == reprocess::Outcome::Done ? cli::kExitOk : cli::kExitRefused;
}

const cli::Registrar kRebuild{{QStringLiteral("rebuild"),
                               QStringLiteral("--from yyyymmdd --to yyyymmdd"),
                               QStringLiteral("rebuild the ledger entries and month totals of "
                                              "a date range from the vouchers (驗算)"),
                               rebuild, cli::Needs::entry(cli::entry::kDeletion)}};

} // namespace
