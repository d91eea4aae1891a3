// updatedatabasescommand.cpp: `ledgora-cli update-databases` runs the database update over
// every registered company (tools/update/databaseupdate.h) and prints one tab-separated line
// per result row: company name, table, outcome. Messages (a company without AcShare, the
// failure) go to standard error; a failed run exits 1, rows printed so far stay printed.

#include "cli/command.h"
#include "tools/update/databaseupdate.h"

namespace {

int updateDatabases(cli::Invocation& inv) {
    cli::ArgReader args(inv.args);
    if (!args.finish(inv))
        return cli::kExitUsage;
    const auto rows = dbupdate::updateDatabases(inv.prompter, [](const dbupdate::UpdateRow& row) {
        cli::printLine(QStringLiteral("%1\t%2\t%3").arg(row.company, row.table, row.outcome));
    });
    if (!rows) {
        inv.prompter.error(rows.error().detail);
        return cli::kExitRefused;
    }
    return cli::kExitOk;
}

const cli::Registrar kUpdate{
    {QStringLiteral("update-databases"), QString(),
     QStringLiteral("add the missing tables and fields to every registered company"),
     updateDatabases, cli::Needs::noSignIn()}};

} // namespace
