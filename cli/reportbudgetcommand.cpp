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
#include "cli/bookoutput.h"
#include "cli/command.h"
#include "cli/signin.h"
#include "shell/dataservices.h"
#include "shell/displaydates.h"

namespace {

int reportBudget(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    QString error;
    const QString year = reader.take(QStringLiteral("--year")).value_or(QString());
    const QString by = reader.take(QStringLiteral("--by")).value_or(QStringLiteral("account"));
    const auto dept = reader.take(QStringLiteral("--dept"));
    const QString decimals =
        reader.take(QStringLiteral("--decimals")).value_or(QStringLiteral("0"));
    const QString paper = reader.take(QStringLiteral("--paper")).value_or(QString());
    const QString outPath = reader.take(QStringLiteral("--out")).value_or(QString());
    const std::optional<cli::BookTarget> target =
        cli::takeBookTarget(reader, outPath, true, &error);
    if (year.isEmpty())
        error = QStringLiteral("--year is required");
    else if (by != QStringLiteral("account") && by != QStringLiteral("department"))
        error = QStringLiteral("--by takes account or department");
    else if (dept && by != QStringLiteral("department"))
        error = QStringLiteral("--dept goes with --by department");
    else if (!paper.isEmpty() && !cli::isPrintPaper(paper))
        error = QStringLiteral("--paper wants A4, Letter or Mid");
    if (!reader.finish(inv, 0, error))
        return cli::kExitUsage;
    int code = cli::kExitOk;
    const auto signedIn = cli::signInForOutput(inv, outPath, &code);
    if (!signedIn)
        return code;
    shell::DataServices& data = *signedIn->services;

    const std::optional<int> places = books::checkBookDecimals(decimals, inv.prompter);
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
    cli::BookResult result;
    result.document = [&] {
        return budgets::renderBudgetReport(*built, paper, names, inv.session.clock.today());
    };
    result.setPrintedRows(budgets::budgetReportCsvRows(*built, *places));
    result.writeSpreadsheet = [&](const QString& path) {
        return budgets::budgetReportSheet(*built, names, inv.session.clock.today()).save(path);
    };
    return cli::writeBookOutput(inv, *target, result);
}

const cli::Registrar kReportBudget{
    {QStringLiteral("report budget"),
     QStringLiteral("--year YYYY [--by account|department] [--dept D] [--decimals N] "
                    "[--paper A4|Letter|Mid] --out FILE.pdf|.png|.csv|.xlsx [--page N] [--dpi N] | "
                    "--printer NAME [--copies N]"),
     QStringLiteral("the annual budget report (年度預算表) with actual figures and differences"),
     reportBudget, cli::Needs::entry(cli::entry::kBudgetReport)}};

} // namespace
