// departmentscommand.cpp: `ledgora-cli departments --case 1|2|3|4 [--code C]` runs one case of
// the department renumbering on registry record AC001 (tools/velmic/). Case 2 takes the whole
// company's present code and asks for confirmation (--yes); case 3 takes the new code of
// department 000. Refusals and failures exit 1 with the system's message on standard error.

#include "cli/command.h"
#include "db/database.h"
#include "tools/velmic/departmentcases.h"
#include "tools/velmic/velmiccompany.h"

namespace {

int departments(cli::Invocation& inv) {
    cli::ArgReader args(inv.args);
    const auto caseText = args.take(QStringLiteral("--case"));
    const auto code = args.take(QStringLiteral("--code"));
    if (!args.finish(inv))
        return cli::kExitUsage;
    bool ok = false;
    const int number = caseText ? caseText->toInt(&ok) : 0;
    if (!ok || number < 1 || number > 4)
        return cli::usageError(inv, QStringLiteral("--case must be 1, 2, 3 or 4"));
    const bool needsCode = number == 2 || number == 3;
    if (needsCode && !code)
        return cli::usageError(inv, QStringLiteral("cases 2 and 3 need --code"));
    if (!needsCode && code)
        return cli::usageError(inv, QStringLiteral("--code belongs to cases 2 and 3"));

    auto company = velmic::prepareCompany();
    if (!company) {
        inv.prompter.error(company.error().detail);
        return cli::kExitRefused;
    }
    auto database = db::Database::openCompany(company->directory);
    if (!database) {
        inv.prompter.error(database.error().detail);
        return cli::kExitRefused;
    }
    velmic::DepartmentCases cases(*database, inv.prompter, inv.session.WorkDate);
    const auto outcome = cases.run(velmic::DepartmentCase(number), code.value_or(QString()));
    return outcome == velmic::CaseOutcome::Done ? cli::kExitOk : cli::kExitRefused;
}

const cli::Registrar kDepartments{
    {QStringLiteral("departments"), QStringLiteral("--case 1|2|3|4 [--code C]"),
     QStringLiteral("renumbering tool: bring company AC001's departments to the whole-company "
                    "code 000 (the department list itself: department list|add|edit|delete)"),
     departments, cli::Needs::noSignIn()}};

} // namespace
