// companycommand.cpp: `ledgora-cli company list` prints ID, name and resolved data directory
// of every record of the company registry, in ID order, one tab-separated line each.
// `ledgora-cli company copy --to TARGET` copies the signed-in company, every table and row,
// to a directory or a postgresql:// database (db/companycopy.h); a target that already
// holds a company is refused. The registry is not changed: pointing the company at the copy
// is the administrator's step.
// `ledgora-cli company add --id ID --name NAME --start-month MM --year YYYY [--dir DIR |
// --dir postgresql://...] [--chart-from ID] [--admin-password PW]` adds a company of one's
// own with its accounting year (db/newcompany.h). It changes the registry, so it needs a
// system user signed in to a company of the installation, except in an installation that
// has no company yet.
// Invariants:
//   (1) The registry is read through the AccSysData alias exactly as company selection reads
//       it (db/companyregistry.h); a missing alias or directory is refused (exit 1).
//   (2) A record without a directory is listed with an empty directory.

#include "cli/command.h"
#include "cli/signin.h"
#include "db/companycopy.h"
#include "db/companyregistry.h"
#include "db/engineconfig.h"
#include "db/newcompany.h"

namespace {

int listCompanies(cli::Invocation& inv) {
    cli::ArgReader args(inv.args);
    if (!args.finish(inv))
        return cli::kExitUsage;
    if (!cli::installationThere(inv))
        return cli::kExitRefused;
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

int addCompany(cli::Invocation& inv) {
    cli::ArgReader args(inv.args);
    db::NewCompany company;
    const auto id = args.take(QStringLiteral("--id"));
    const auto name = args.take(QStringLiteral("--name"));
    const auto month = args.take(QStringLiteral("--start-month"));
    const auto year = args.take(QStringLiteral("--year"));
    company.directory = args.take(QStringLiteral("--dir")).value_or(QString());
    company.chartFrom = args.take(QStringLiteral("--chart-from")).value_or(QString());
    company.adminPassword = args.take(QStringLiteral("--admin-password")).value_or(QString());
    const QString problem = !id || !name || !month || !year
                                ? QStringLiteral("give --id, --name, --start-month and --year")
                                : QString();
    if (!args.finish(inv, 0, problem))
        return cli::kExitUsage;
    company.id = *id;
    company.name = *name;
    company.startMonth = *month;
    company.year = *year;

    auto config = db::EngineConfig::load();
    auto registry = config ? db::readRegistry(*config) : core::Result<db::Registry>(config.error());
    if (!registry) {
        inv.prompter.error(QStringLiteral("no installation to add a company to (%1); lay one "
                                          "down with `ledgora-cli init-installation DIR`")
                               .arg(registry.error().detail));
        return cli::kExitRefused;
    }
    const auto adder = cli::companyCreator(inv, *registry);
    if (!adder)
        return cli::kExitRefused;
    company.createdBy = *adder;
    const auto stored = db::addCompany(*config, company, inv.session.clock.today());
    if (!stored) {
        inv.prompter.error(stored.error().detail);
        return cli::kExitRefused;
    }
    cli::printLine(QStringLiteral("%1: company added in %2").arg(company.id.trimmed(), *stored));
    return cli::kExitOk;
}

const cli::Registrar kAdd{
    {QStringLiteral("company add"),
     QStringLiteral("--id ID --name NAME --start-month MM --year YYYY "
                    "[--dir DIR|postgresql://...] [--chart-from ID] [--admin-password PW]"),
     QStringLiteral("add a company of one's own with its accounting year, laid down from the "
                    "template (or with another company's chart of accounts)"),
     addCompany, cli::Needs::systemUser()}};

} // namespace
