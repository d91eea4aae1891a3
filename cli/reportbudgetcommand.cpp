// reportbudgetcommand.cpp: "report budget": the annual budget report (年度預算表) of an
// accounting year through the run of its window (budgets/budgetreport.h): the same checks,
// messages, layout and workbook.
//   --year YYYY [--by account|department] [--dept D] [--decimals N] [--paper A4|Letter|Mid]
//   --out FILE.pdf|.png|.csv|.xlsx [--page N] [--dpi N] | --printer NAME [--copies N]
// --by account (default) adds every department's budget per account against the company's
// figures; --by department prints each department (or only D) against its own lines. The
// signature block is the stored "Budget" block, or its defaults.
// Exit 0 when the file was written, 1 when the run was refused (the window's message on
// standard error), 2 for usage errors before any sign-in.

#include "books/bookreportparts.h"
#include "budgets/budgetreport.h"
#include "budgets/budgetreportlayout.h"
#include "budgets/budgetstore.h"
#include "cli/bookoptions.h"
#include "cli/command.h"
#include "cli/outputoptions.h"
#include "cli/reportwriter.h"
#include "shell/dataservices.h"
#include "shell/displaydates.h"

namespace {

int reportBudget(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    QString error;
    const QString year = reader.take(QStringLiteral("--year")).value_or(QString());
    const QString by = reader.take(QStringLiteral("--by")).value_or(QStringLiteral("account"));
    const auto dept = reader.take(QStringLiteral("--dept"));
    if (year.isEmpty())
        error = QStringLiteral("--year is required");
    else if (by != QStringLiteral("account") && by != QStringLiteral("department"))
        error = QStringLiteral("--by takes account or department");
    else if (dept && by != QStringLiteral("department"))
        error = QStringLiteral("--dept goes with --by department");
    const auto output = cli::takeOutputOptions(reader, cli::kWithWorkbook, &error);
    int code = cli::kExitOk;
    const auto signedIn = cli::startReport(inv, reader, error, output, &code);
    if (!signedIn)
        return code;
    shell::DataServices& data = *signedIn->services;

    const std::optional<int> places = books::checkBookDecimals(output->decimals, inv.prompter);
    if (!places)
        return cli::kExitRefused;
    const std::optional<report::SignatureBlock> signature =
        cli::loadBookSignature(inv, data.company(), QStringLiteral("Budget"));
    if (!signature)
        return cli::kExitRefused;
    budgets::BudgetStore store(data.company());
    budgets::BudgetReportRun run(store, inv.session, inv.prompter);
    const auto built =
        run.prepare({year,
                     by == QStringLiteral("department") ? budgets::BudgetReportKind::ByDepartment
                                                        : budgets::BudgetReportKind::ByAccount,
                     dept});
    if (!built)
        return cli::kExitRefused;
    const budgets::BudgetReportNames names{inv.session.CurrentCompanyName,
                                           inv.session.CurrentUserName, *places, *signature,
                                           shell::PrintDateText(inv.session)};
    cli::ReportForms forms;
    forms.document = [&] {
        return budgets::renderBudgetReport(*built, output->paperText(), names,
                                           inv.session.clock.today());
    };
    forms.csvRows = [&] { return budgets::budgetReportCsvRows(*built, *places); };
    forms.workbook = [&](const QString& path) {
        return budgets::budgetReportSheet(*built, names, inv.session.clock.today()).save(path);
    };
    return cli::writeReport(inv, output->target, forms);
}

const cli::Registrar kReportBudget{
    {QStringLiteral("report budget"),
     QStringLiteral("--year YYYY [--by account|department] [--dept D] ") +
         cli::outputSynopsis(cli::kWithWorkbook),
     QStringLiteral("the annual budget report (年度預算表) with actual figures and differences"),
     reportBudget, cli::Needs::entry(cli::entry::kBudgetReport)}};

} // namespace
