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
#include "import/importedcompany.h"
#include "import/paradoximport.h"
#include "import/paradoxregistry.h"

namespace {

void printListing(const paradox::ImportReport& report) {
    for (const QString& t : report.unknownTables)
        cli::printLine(QStringLiteral("未知的表格檔案 (未轉入): %1").arg(t));
    for (const QString& f : report.unknownFields)
        cli::printLine(QStringLiteral("未知的欄位 (未轉入): %1").arg(f));
    for (const QString& t : report.emptyTables)
        cli::printLine(QStringLiteral("來源沒有表格 %1, 建立空表格").arg(t));
    for (const paradox::ImportProblem& p : report.problems)
        cli::printLine(p.message());
}

bool printDrift(paradox::ImportedCompany& company, const QString& heading) {
    auto drift = company.compare();
    if (!drift) {
        cli::printLine(drift.error().detail);
        return false;
    }
    if (drift->clean()) {
        cli::printLine(heading + QStringLiteral(": 分類帳與科目餘額與傳票過帳相符"));
        return true;
    }
    cli::printLine(heading + QStringLiteral(": 下列帳目與傳票過帳不符"));
    for (const QString& line : drift->damage + drift->differences)
        cli::printLine(line);
    return true;
}

// One company: check, import, compare, rebuild. Returns the exit code.
int importOne(cli::Invocation& inv, const db::EngineConfig& config,
              const paradox::ImportRequest& request, bool checkOnly, bool rebuild) {
    if (checkOnly) {
        const paradox::ImportReport report = paradox::checkSource(request.sourceDir);
        printListing(report);
        if (!report.problems.isEmpty()) {
            inv.prompter.error(QStringLiteral("%1: 共 %2 個問題")
                                   .arg(request.sourceDir)
                                   .arg(report.problems.size()));
            return cli::kExitRefused;
        }
        cli::printLine(QStringLiteral("%1: 檢查完成, 沒有問題").arg(request.sourceDir));
        return cli::kExitOk;
    }
    const QDate today = inv.session.clock.today();
    auto report = paradox::importCompany(config, request, {}, today);
    if (!report) {
        inv.prompter.error(report.error().detail);
        return cli::kExitRefused;
    }
    printListing(*report);
    if (!report->imported) {
        inv.prompter.error(QStringLiteral("資料轉入失敗: 共 %1 個問題, 沒有建立公司 %2")
                               .arg(report->problems.size())
                               .arg(request.id.trimmed()));
        return cli::kExitRefused;
    }
    cli::printLine(QStringLiteral("%1: company imported in %2")
                       .arg(request.id.trimmed(), report->storedDirectory));
    auto company = paradox::ImportedCompany::open(config, request.id, today);
    if (!company) {
        inv.prompter.error(company.error().detail);
        return cli::kExitRefused;
    }
    if (!printDrift(*company, QStringLiteral("帳務比對")))
        return cli::kExitRefused;
    if (!rebuild)
        return cli::kExitOk;
    auto drift = company->compare();
    if (!drift) {
        inv.prompter.error(drift.error().detail);
        return cli::kExitRefused;
    }
    if (auto s =
            paradox::rebuildLedger(company->database(), company->session(), inv.prompter,
                                   drift->years, [](const QString& step) { cli::printLine(step); });
        !s) {
        inv.prompter.error(s.error().detail);
        return cli::kExitRefused;
    }
    return printDrift(*company, QStringLiteral("重新產生後")) ? cli::kExitOk : cli::kExitRefused;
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
        const db::EngineConfig none;
        const int one = importOne(inv, config ? *config : none, request, checkOnly, rebuild);
        code = std::max(code, one);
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
