// reporttrialbalancecommand.cpp: "report trial-balance": the trial balance (試算表) of a range
// of months, through the run of the trial balance window (books/trialbalance.h): the same
// checks, messages, layout and workbook.
//   --from yyyymm --to yyyymm [--after-closing] and the output options of
//   cli/outputoptions.h (.pdf, .png, .csv, .xlsx or a printer)
// --after-closing is the kind "結帳後(須先執行結帳作業)"; without it "調整前、後". The
// signature block is the stored "Trail" block, or its defaults. Without --paper the book
// prints on its design paper (Letter).
// Exit 0 when the file was written, 1 when the run was refused (the window's message on
// standard error), 2 for usage errors before any sign-in.

#include "books/trialbalance.h"
#include "books/trialbalancelayout.h"
#include "books/trialbalancesheet.h"
#include "cli/bookoptions.h"
#include "cli/command.h"
#include "cli/outputoptions.h"
#include "cli/reportwriter.h"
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
    if (from.isEmpty() || to.isEmpty())
        error = QStringLiteral("--from and --to (yyyymm) are required");
    const auto output = cli::takeOutputOptions(reader, cli::kWithWorkbook, &error);
    int code = cli::kExitOk;
    const auto signedIn = cli::startReport(inv, reader, error, output, &code);
    if (!signedIn)
        return code;
    shell::DataServices& data = *signedIn->services;

    const std::optional<report::SignatureBlock> signature =
        cli::loadBookSignature(inv, data.company(), QStringLiteral("Trail"));
    if (!signature)
        return cli::kExitRefused;

    books::TrialBalanceRun run(data.company(), inv.session, inv.prompter);
    const books::TrialBalanceOutcome outcome =
        run.prepare({shell::StoredToDisplayMonth(from, inv.session),
                     shell::StoredToDisplayMonth(to, inv.session),
                     afterClosing ? books::TrialKind::AfterClosing : books::TrialKind::Adjusted,
                     output->decimals});
    if (outcome.stop != books::BookStop::None)
        return cli::kExitRefused;
    const books::TrialBalanceNames names{inv.session.CurrentCompanyName,
                                         shownMonth(from, inv.session),
                                         shownMonth(to, inv.session),
                                         inv.session.CurrentUserName,
                                         inv.session.AmountFormat,
                                         outcome.decimals,
                                         *signature,
                                         shell::PrintDateText(inv.session)};
    cli::ReportForms forms;
    forms.document = [&] {
        return books::renderTrialBalance(outcome.book, output->paperText(), names,
                                         inv.session.clock.today());
    };
    forms.csvRows = [&] { return books::trialBalancePrintedRows(outcome.book, names); };
    forms.workbook = [&](const QString& path) {
        return books::trialBalanceSheet(outcome.book, outcome.decimals, inv.session,
                                        inv.session.clock.today())
            .save(path);
    };
    return cli::writeReport(inv, output->target, forms);
}

const cli::Registrar kReportTrialBalance{
    {QStringLiteral("report trial-balance"),
     QStringLiteral("--from yyyymm --to yyyymm [--after-closing] ") +
         cli::outputSynopsis(cli::kWithWorkbook),
     QStringLiteral("the trial balance (試算表) of a range of months"), reportTrialBalance,
     cli::Needs::entry(cli::entry::kTrialBalance)}};

} // namespace
