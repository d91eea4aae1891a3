// reportdaylistcommand.cpp: "report day-list": the daily summary (日計表) of one date, through
// the run of the daily summary window (books/daylist.h): the same checks, messages and layout.
//   --date yyyymmdd [--accountant NAME] [--decimals N] [--paper A4|Letter|Mid]
//   --out FILE.pdf|.png|.csv [--page N] [--dpi N]
// Without --paper the summary prints on its design paper (Letter).
// Exit 0 when the file was written, 1 when the run was refused (the window's message on
// standard error), 2 for usage errors before any sign-in.

#include "books/daylist.h"
#include "books/daylistlayout.h"
#include "cli/bookoptions.h"
#include "cli/bookoutput.h"
#include "cli/command.h"
#include "cli/signin.h"
#include "report/paperchoice.h"
#include "shell/dataservices.h"
#include "shell/displaydates.h"

namespace {

int reportDayList(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    QString error;
    const QString date = reader.take(QStringLiteral("--date")).value_or(QString());
    const QString accountant = reader.take(QStringLiteral("--accountant")).value_or(QString());
    const QString decimals =
        reader.take(QStringLiteral("--decimals")).value_or(QStringLiteral("0"));
    const QString paper = reader.take(QStringLiteral("--paper")).value_or(QString());
    const QString outPath = reader.take(QStringLiteral("--out")).value_or(QString());
    const std::optional<cli::BookTarget> target =
        cli::takeBookTarget(reader, outPath, false, &error);
    if (date.isEmpty())
        error = QStringLiteral("--date yyyymmdd is required");
    else if (!paper.isEmpty() && !cli::isPrintPaper(paper))
        error = QStringLiteral("--paper wants A4, Letter or Mid");
    if (!reader.finish(inv, 0, error))
        return cli::kExitUsage;
    int code = cli::kExitOk;
    const auto signedIn = cli::signInForOutput(inv, outPath, &code);
    if (!signedIn)
        return code;
    shell::DataServices& data = *signedIn->services;

    books::DayListRun run(data.company(), inv.session, inv.prompter);
    const books::DayListOutcome outcome =
        run.prepare({shell::StoredToDisplayDate(date, inv.session), decimals});
    if (outcome.stop != books::BookStop::None)
        return cli::kExitRefused;
    const books::DayListNames names{inv.session.CurrentCompanyName, accountant,
                                    inv.session.CurrentUserName, outcome.amountFormat,
                                    shell::PrintDateText(inv.session)};
    cli::BookResult result;
    result.document = [&] {
        return books::renderDayList(outcome.rows, paper, names, inv.session.clock.today());
    };
    result.setPrintedRows(books::dayListPrintedRows(outcome.rows, names.amountFormat));
    return cli::writeBookOutput(inv, *target, result);
}

const cli::Registrar kReportDayList{
    {QStringLiteral("report day-list"),
     QStringLiteral("--date yyyymmdd [--accountant NAME] [--decimals N] "
                    "[--paper A4|Letter|Mid] --out FILE.pdf|.png|.csv [--page N] [--dpi N] | "
                    "--printer NAME [--copies N]"),
     QStringLiteral("the daily summary (日計表) of one date"), reportDayList,
     cli::Needs::entry(cli::entry::kDayList)}};

} // namespace
