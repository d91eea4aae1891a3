// companycommand.cpp: `ledgora-cli company list` prints ID, name and resolved data directory
// of every record of the company registry, in ID order, one tab-separated line each.
// Invariants:
//   (1) The registry is read through the AccSysData alias exactly as company selection reads
//       it (db/companyregistry.h); a missing alias or directory is refused (exit 1).
//   (2) A record without a directory is listed with an empty directory.

#include "cli/command.h"
#include "db/companyregistry.h"

namespace {

int listCompanies(cli::Invocation& inv) {
    cli::ArgReader args(inv.args);
    if (!args.finish(inv))
        return cli::kExitUsage;
    const auto registry = db::readRegistry();
    if (!registry) {
        inv.prompter.error(registry.error().detail);
        return cli::kExitRefused;
    }
    for (const db::RegisteredCompany& c : registry->companies)
        cli::printLine(QStringLiteral("%1\t%2\t%3").arg(c.record.ID, c.record.Name, c.directory));
    return cli::kExitOk;
}

const cli::Registrar kList{{QStringLiteral("company list"), QString(),
                            QStringLiteral("list the registered companies with their data directories"),
                            listCompanies}};

} // namespace
