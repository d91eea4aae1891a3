// reportjournalcommand.cpp: "report journal": the journal (日記簿) of a date range, through the
// run of the journal window (books/journal.h): the same checks, messages, statement and layout.
//   --from yyyymmdd --to yyyymmdd [--margins T,B,L,R] [--accountant NAME] and the output
//   options of cli/outputoptions.h (.pdf, .png, .csv or a printer)
// Exit 0 when the file was written, 1 when the run was refused (the window's message on
// standard error), 2 for usage errors before any sign-in.

#include <QStringList>

#include "books/journal.h"
#include "books/journallayout.h"
#include "books/journalsource.h"
#include "books/journalstore.h"
#include "cli/bookoptions.h"
#include "cli/command.h"
#include "cli/outputoptions.h"
#include "cli/reportwriter.h"
#include "shell/dataservices.h"
#include "shell/displaydates.h"

namespace {

int reportJournal(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    QString error;
    const cli::DateRange dates = cli::takeDateRange(reader, &error);
    const books::BookMargins margins = cli::takeMargins(reader, {}, &error);
    const QString accountant = reader.take(QStringLiteral("--accountant")).value_or(QString());
    const auto output = cli::takeOutputOptions(reader, cli::kWithLines, &error);
    int code = cli::kExitOk;
    const auto signedIn = cli::startReport(inv, reader, error, output, &code);
    if (!signedIn)
        return code;
    books::JournalStore store(signedIn->services->company());
    const std::optional<books::JournalRun> run =
        books::runJournal(store, inv.prompter, output->decimals, dates.from, dates.to);
    if (!run)
        return cli::kExitRefused;
    const books::JournalPrintTexts texts{
        inv.session.CurrentCompanyName,
        books::journalRangeLabel(shell::FormatStoredDate(dates.from, inv.session),
                                 shell::FormatStoredDate(dates.to, inv.session)),
        accountant, inv.session.CurrentUserName};
    cli::ReportForms forms;
    forms.csvLines = [&](report::CsvWriter& csv) {
        books::JournalLineSource rows(store, *run, inv.session);
        return books::writeJournalCsv(rows, run->decimals, csv);
    };
    forms.layout = [&] {
        const auto page = books::bookPage(output->paper.value_or(report::PaperChoice::A4), margins);
        return books::journalLayout(*page, texts, run->decimals);
    };
    forms.rows = [&] {
        return std::make_unique<books::JournalLineSource>(store, *run, inv.session);
    };
    forms.options.printDate = inv.session.clock.today();
    forms.options.dateText = shell::PrintDateText(inv.session);
    return cli::writeReport(inv, output->target, forms);
}

const cli::Registrar kReportJournal{
    {QStringLiteral("report journal"),
     QStringLiteral("--from yyyymmdd --to yyyymmdd [--margins T,B,L,R] [--accountant NAME] ") +
         cli::outputSynopsis(cli::kWithLines),
     QStringLiteral("the journal (日記簿) of a date range"), reportJournal,
     cli::Needs::entry(cli::entry::kJournal)}};

} // namespace
