// reportjournalcommand.cpp: "report journal": the journal (日記簿) of a date range, through the
// run of the journal window (books/journal.h): the same checks, messages, statement and layout.
//   --from yyyymmdd --to yyyymmdd [--decimals N] [--paper A4|Letter|Mid] [--margins T,B,L,R]
//   [--accountant NAME] --out FILE.pdf|.png|.csv [--page N] [--dpi N]
// Exit 0 when the file was written, 1 when the run was refused (the window's message on
// standard error), 2 for usage errors before any sign-in.

#include <QStringList>

#include "books/journal.h"
#include "books/journallayout.h"
#include "books/journalsource.h"
#include "books/journalstore.h"
#include "cli/bookoptions.h"
#include "cli/bookoutput.h"
#include "cli/command.h"
#include "cli/signin.h"
#include "shell/dataservices.h"
#include "shell/displaydates.h"

namespace {

int reportJournal(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    QString error;
    const cli::BookOptions o = cli::takeBookOptions(reader, &error);
    const QString accountant = reader.take(QStringLiteral("--accountant")).value_or(QString());
    const std::optional<cli::BookTarget> target = cli::takeBookTarget(reader, o.out, false, &error);
    if (!reader.finish(inv, 0, error))
        return cli::kExitUsage;
    int code = cli::kExitOk;
    const auto signedIn = cli::signInForOutput(inv, o.out, &code);
    if (!signedIn)
        return code;
    books::JournalStore store(signedIn->services->company());
    const std::optional<books::JournalRun> run =
        books::runJournal(store, inv.prompter, o.decimals, o.from, o.to);
    if (!run)
        return cli::kExitRefused;
    books::JournalLineSource rows(store, *run, inv.session);
    if (target->output == cli::BookOutput::Csv)
        return cli::writeCsvStream(inv, o.out, [&](report::CsvWriter& csv) {
            return books::writeJournalCsv(rows, run->decimals, csv);
        });
    const books::JournalPrintTexts texts{
        inv.session.CurrentCompanyName,
        books::journalRangeLabel(shell::FormatStoredDate(o.from, inv.session),
                                 shell::FormatStoredDate(o.to, inv.session)),
        accountant, inv.session.CurrentUserName};
    report::RenderOptions options;
    options.printDate = inv.session.clock.today();
    options.dateText = shell::PrintDateText(inv.session);
    return cli::writeBookStream(
        inv, books::journalLayout(*books::bookPage(o.paper, o.margins), texts, run->decimals), rows,
        *target, options);
}

const cli::Registrar kReportJournal{
    {QStringLiteral("report journal"),
     QStringLiteral("--from yyyymmdd --to yyyymmdd [--decimals N] [--paper A4|Letter|Mid] "
                    "[--margins T,B,L,R] [--accountant NAME] --out FILE.pdf|.png|.csv [--page N] "
                    "[--dpi N] | --printer NAME [--copies N]"),
     QStringLiteral("the journal (日記簿) of a date range"), reportJournal,
     cli::Needs::entry(cli::entry::kJournal)}};

} // namespace
