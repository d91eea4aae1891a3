// companycommand.cpp: `ledgora-cli company list` prints ID, name and resolved data directory
// of every record of the company registry, in ID order, one tab-separated line each.
// `ledgora-cli company copy --to TARGET` copies the signed-in company, every table and row,
// to a directory or a postgresql:// database (db/companycopy.h); a target that already
// holds a company is refused. The registry is not changed: pointing the company at the copy
// is the administrator's step.
// Invariants:
//   (1) The registry is read through the AccSysData alias exactly as company selection reads
//       it (db/companyregistry.h); a missing alias or directory is refused (exit 1).
//   (2) A record without a directory is listed with an empty directory.

#include "cli/command.h"
#include "cli/signin.h"
#include "db/companycopy.h"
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

const cli::Registrar kList{
    {QStringLiteral("company list"), QString(),
     QStringLiteral("list the registered companies with their data directories"), listCompanies,
     cli::Needs::noSignIn()}};

int copyCompany(cli::Invocation& inv) {
    cli::ArgReader args(inv.args);
    const auto target = args.take(QStringLiteral("--to"));
    const QString problem =
        !target || target->trimmed().isEmpty()
            ? QStringLiteral("give the target with --to DIR or --to postgresql://...")
            : QString();
    if (!args.finish(inv, 0, problem))
        return cli::kExitUsage;
    int code = cli::kExitOk;
    auto signedIn = cli::signIn(inv, &code);
    if (!signedIn)
        return code;
    const QString source = inv.session.CurrentCompanyDir;
    signedIn.reset(); // the copy opens its own connections
    if (auto s = db::copyCompany(source, *target); !s) {
        inv.prompter.error(s.error().detail);
        return cli::kExitRefused;
    }
    cli::printLine(QStringLiteral("%1: company copied").arg(target->trimmed()));
    return cli::kExitOk;
}

const cli::Registrar kCopy{{QStringLiteral("company copy"),
                            QStringLiteral("--to DIR|postgresql://..."),
                            QStringLiteral("copy the company, every table and row, to an empty "
                                           "directory or server database"),
                            copyCompany, cli::Needs::systemUser()}};

} // namespace
