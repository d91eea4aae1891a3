// reporttrialbalancecommand.cpp: "report trial-balance": the trial balance (試算表) of a range
// of months, through the run of the trial balance window (books/trialbalance.h): the same
// checks, messages, layout and workbook.
//   --from yyyymm --to yyyymm [--after-closing] [--decimals N] [--paper A4|Letter|Mid]
//   --out FILE.pdf|.png|.csv|.xlsx [--page N] [--dpi N]
// --after-closing is the kind "結帳後(須先執行結帳作業)"; without it "調整前、後". The
// signature block is the stored "Trail" block, or its defaults. Without --paper the book
// prints on its design paper (Letter).
// Exit 0 when the file was written, 1 when the run was refused (the window's message on
// standard error), 2 for usage errors before any sign-in.

#include "books/trialbalance.h"
#include "books/trialbalancelayout.h"
#include "books/trialbalancesheet.h"
#include "cli/bookoptions.h"
#include "cli/bookoutput.h"
#include "cli/command.h"
#include "cli/signin.h"
#include "report/paperchoice.h"
#include "report/signaturesettings.h"
#include "shell/dataservices.h"
#include "shell/datemasks.h"
#include "shell/displaydates.h"

namespace {

// A month as the window's year-month box shows it (with the mask's separators).
QString shownMonth(const QString& month, const shell::SessionContext& session) {
    return shell::FitDigitsToMask(shell::StoredToDisplayMonth(month, session),
                                  session.MonthEditMask);
}

int reportTrialBalance(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    QString error;
    const QString from = reader.take(QStringLiteral("--from")).value_or(QString());
    const QString to = reader.take(QStringLiteral("--to")).value_or(QString());
    const bool afterClosing = reader.takeFlag(QStringLiteral("--after-closing"));
    const QString decimals =
        reader.take(QStringLiteral("--decimals")).value_or(QStringLiteral("0"));
    const QString paper = reader.take(QStringLiteral("--paper")).value_or(QString());
    const QString outPath = reader.take(QStringLiteral("--out")).value_or(QString());
    const std::optional<cli::BookTarget> target =
        cli::takeBookTarget(reader, outPath, true, &error);
    if (from.isEmpty() || to.isEmpty())
        error = QStringLiteral("--from and --to (yyyymm) are required");
    else if (!paper.isEmpty() && !cli::isPrintPaper(paper))
        error = QStringLiteral("--paper wants A4, Letter or Mid");
    if (!reader.finish(inv, 0, error))
        return cli::kExitUsage;
    int code = cli::kExitOk;
    const auto signedIn = cli::signInForOutput(inv, outPath, &code);
    if (!signedIn)
        return code;
    shell::DataServices& data = *signedIn->services;

    const std::optional<report::SignatureBlock> signature =
        cli::loadBookSignature(inv, data.company(), QStringLiteral("Trail"));
    if (!signature)
        return cli::kExitRefused;

    books::TrialBalanceRun run(data.company(), inv.session, inv.prompter);
    const books::TrialBalanceOutcome outcome = run.prepare(
        {shell::StoredToDisplayMonth(from, inv.session),
         shell::StoredToDisplayMonth(to, inv.session),
         afterClosing ? books::TrialKind::AfterClosing : books::TrialKind::Adjusted, decimals});
    if (outcome.stop != books::BookStop::None)
        return cli::kExitRefused;
    const books::TrialBalanceNames names{inv.session.CurrentCompanyName,
                                         shownMonth(from, inv.session),
                                         shownMonth(to, inv.session),
                                         inv.session.CurrentUserName,
                                         outcome.amountFormat,
                                         outcome.decimals,
                                         *signature,
                                         shell::PrintDateText(inv.session)};
    cli::BookResult result;
    result.document = [&] {
        return books::renderTrialBalance(outcome.book, paper, names, inv.session.clock.today());
    };
    result.setPrintedRows(books::trialBalancePrintedRows(outcome.book, names));
    result.writeSpreadsheet = [&](const QString& path) {
        return books::trialBalanceSheet(outcome.book, outcome.decimals, inv.session,
                                        inv.session.clock.today())
            .save(path);
    };
    return cli::writeBookOutput(inv, *target, result);
}

const cli::Registrar kReportTrialBalance{
    {QStringLiteral("report trial-balance"),
     QStringLiteral("--from yyyymm --to yyyymm [--after-closing] [--decimals N] "
                    "[--paper A4|Letter|Mid] --out FILE.pdf|.png|.csv|.xlsx [--page N] [--dpi N] | "
                    "--printer NAME [--copies N]"),
     QStringLiteral("the trial balance (試算表) of a range of months"), reportTrialBalance,
     cli::Needs::entry(cli::entry::kTrialBalance)}};

} // namespace
