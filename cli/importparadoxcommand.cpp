// importparadoxcommand.cpp: `ledgora-cli import-paradox` brings a company kept as Paradox
// tables into the installation as a new registered company (import/paradoximport.h):
//   import-paradox DIR --id ID --name NAME [--dir DIR|postgresql://...] [--check] [--rebuild]
//   import-paradox --registry SYSDIR [--check] [--rebuild]
// --registry imports every company that SYSDIR's Company.DB lists, under its own ID and name
// (each into DB/<ID> of the installation). --check lists every problem and imports nothing
// (no sign-in). After an import the ledger is compared with the vouchers and every account
// and period that differs is listed; --rebuild then regenerates it from the vouchers.
// Output: the listing goes to standard output, one line each (unknown tables and fields,
// tables created empty, problems, differences). Exit 0 when imported (or checked clean), 1
// when refused (nothing made), 2 for usage errors. Like `company add` it needs a system
// user, except in an installation without any company. Passwords are never printed.

#include "cli/command.h"
#include "cli/signin.h"
#include "db/companyregistry.h"
#include "db/engineconfig.h"
#include "import/importrun.h"
#include "import/paradoxregistry.h"

namespace {

// One company: check, import, compare, rebuild, with its listing. Returns the exit code.
int importOne(cli::Invocation& inv, const std::function<core::Result<db::EngineConfig>()>& config,
              const paradox::ImportRequest& request, const paradox::ImportOptions& options) {
    auto outcome =
        paradox::runImport(config, request, options, {}, inv.prompter, inv.session.clock.today());
    if (!outcome) {
        inv.prompter.error(outcome.error().detail);
        return cli::kExitRefused;
    }
    for (const QString& line : outcome->listing)
        cli::printLine(line);
    const int problems = static_cast<int>(outcome->report.problems.size());
    if (problems > 0) {
        inv.prompter.error(
            QStringLiteral("資料轉入失敗: 共 %1 個問題, 沒有建立公司").arg(problems));
        return cli::kExitRefused;
    }
    if (options.checkOnly)
        cli::printLine(QStringLiteral("%1: 檢查完成, 沒有問題").arg(request.sourceDir));
    else
        cli::printLine(QStringLiteral("%1: company imported in %2")
                           .arg(request.id.trimmed(), outcome->report.storedDirectory));
    return cli::kExitOk;
}

int importParadox(cli::Invocation& inv) {
    cli::ArgReader args(inv.args);
    const auto id = args.take(QStringLiteral("--id"));
    const auto name = args.take(QStringLiteral("--name"));
    const auto dir = args.take(QStringLiteral("--dir"));
    const auto registryDir = args.take(QStringLiteral("--registry"));
    const bool checkOnly = args.takeFlag(QStringLiteral("--check"));
    const bool rebuild = args.takeFlag(QStringLiteral("--rebuild"));
    const QString problem = registryDir && (id || name || dir)
                                ? QStringLiteral("--registry takes no --id, --name or --dir")
                                : QString();
    const auto positionals = args.finish(inv, cli::ArgReader::kAnyCount, problem);
    if (!positionals)
        return cli::kExitUsage;
    const QStringList rest = *positionals;
    if (registryDir && !rest.isEmpty())
        return cli::usageError(inv, QStringLiteral("--registry takes no folder"));
    if (!registryDir && (rest.size() != 1 || (!checkOnly && (!id || !name))))
        return cli::usageError(inv,
                               QStringLiteral("give the folder of the tables, --id and --name"));

    QList<paradox::ImportRequest> requests;
    if (registryDir) {
        auto companies = paradox::readParadoxRegistry(*registryDir);
        if (!companies) {
            inv.prompter.error(companies.error().detail);
            return cli::kExitRefused;
        }
        for (const paradox::ParadoxCompany& c : *companies)
            requests << paradox::ImportRequest{c.directory, c.id, c.name, {}, {}};
    } else {
        requests << paradox::ImportRequest{rest.value(0),
                                           id.value_or(QString()),
                                           name.value_or(QString()),
                                           dir.value_or(QString()),
                                           {}};
    }

    auto config = db::EngineConfig::load();
    std::optional<QString> creator;
    if (!checkOnly) {
        auto registry =
            config ? db::readRegistry(*config) : core::Result<db::Registry>(config.error());
        if (!registry) {
            inv.prompter.error(QStringLiteral("no installation to import into (%1); lay one "
                                              "down with `ledgora-cli init-installation DIR`")
                                   .arg(registry.error().detail));
            return cli::kExitRefused;
        }
        creator = cli::companyCreator(inv, *registry);
        if (!creator)
            return cli::kExitRefused;
    }
    int code = cli::kExitOk;
    for (paradox::ImportRequest& request : requests) {
        request.createdBy = creator.value_or(QString());
        if (requests.size() > 1)
            cli::printLine(
                QStringLiteral("== %1 %2 (%3)").arg(request.id, request.name, request.sourceDir));
        code =
            std::max(code, importOne(inv, [&] { return config; }, request, {checkOnly, rebuild}));
    }
    return code;
}

const cli::Registrar kImportParadox{
    {QStringLiteral("import-paradox"),
     QStringLiteral("DIR --id ID --name NAME [--dir DIR|postgresql://...] [--check] [--rebuild] "
                    "| --registry SYSDIR [--check] [--rebuild]"),
     QStringLiteral("import a company kept as Paradox tables (Big5) as a new company (資料轉入)"),
     importParadox, cli::Needs::systemUser()}};

} // namespace
