// reportdaylistcommand.cpp: "report day-list": the daily summary (日計表) of one date, through
// the run of the daily summary window (books/daylist.h): the same checks, messages and layout.
//   --date yyyymmdd [--accountant NAME] and the output options of cli/outputoptions.h
//   (.pdf, .png, .csv or a printer)
// Without --paper the summary prints on its design paper (Letter).
// Exit 0 when the file was written, 1 when the run was refused (the window's message on
// standard error), 2 for usage errors before any sign-in.

#include "books/daylist.h"
#include "books/daylistlayout.h"
#include "cli/command.h"
#include "cli/outputoptions.h"
#include "cli/reportwriter.h"
#include "shell/dataservices.h"
#include "shell/displaydates.h"

namespace {

int reportDayList(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    QString error;
    const QString date = reader.take(QStringLiteral("--date")).value_or(QString());
    const QString accountant = reader.take(QStringLiteral("--accountant")).value_or(QString());
    if (date.isEmpty())
        error = QStringLiteral("--date yyyymmdd is required");
    const auto output = cli::takeOutputOptions(reader, cli::kWithLines, &error);
    int code = cli::kExitOk;
    const auto signedIn = cli::startReport(inv, reader, error, output, &code);
    if (!signedIn)
        return code;
    shell::DataServices& data = *signedIn->services;

    books::DayListRun run(data.company(), inv.session, inv.prompter);
    const books::DayListOutcome outcome =
        run.prepare({shell::StoredToDisplayDate(date, inv.session), output->decimals});
    if (outcome.stop != books::BookStop::None)
        return cli::kExitRefused;
    const books::DayListNames names{inv.session.CurrentCompanyName, accountant,
                                    inv.session.CurrentUserName, inv.session.AmountFormat,
                                    shell::PrintDateText(inv.session)};
    cli::ReportForms forms;
    forms.document = [&] {
        return books::renderDayList(outcome.rows, output->paperText(), names,
                                    inv.session.clock.today());
    };
    forms.csvRows = [&] { return books::dayListPrintedRows(outcome.rows, names.amountFormat); };
    return cli::writeReport(inv, output->target, forms);
}

const cli::Registrar kReportDayList{
    {QStringLiteral("report day-list"),
     QStringLiteral("--date yyyymmdd [--accountant NAME] ") + cli::outputSynopsis(cli::kWithLines),
     QStringLiteral("the daily summary (日計表) of one date"), reportDayList,
     cli::Needs::entry(cli::entry::kDayList)}};

} // namespace
