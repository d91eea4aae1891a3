// reportcashbookcommand.cpp: "report cash-book": the cash book (現金簿) of a date range, through
// the run of the cash book window (books/cashbook.h): the same checks, messages and layout.
//   --from yyyymmdd --to yyyymmdd [--decimals N] [--paper A4|Letter|Mid]
//   --out FILE.pdf|.png|.csv [--page N] [--dpi N]
// The signature block is the stored "Cash" block, or its defaults. Without --paper the book
// prints on its design paper (Letter, landscape).
// The dates go to the run as dates; one that is no calendar date is a usage error.
// Exit 0 when the file was written, 1 when the run was refused (the window's message on
// standard error), 2 for usage errors before any sign-in.

#include "books/cashbook.h"
#include "books/cashbooklayout.h"
#include "cli/bookoptions.h"
#include "cli/bookoutput.h"
#include "cli/command.h"
#include "cli/signin.h"
#include "report/paperchoice.h"
#include "report/signaturesettings.h"
#include "shell/dataservices.h"
#include "shell/displaydates.h"

namespace {

int reportCashBook(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    QString error;
    const QString from = reader.take(QStringLiteral("--from")).value_or(QString());
    const QString to = reader.take(QStringLiteral("--to")).value_or(QString());
    const QString decimals =
        reader.take(QStringLiteral("--decimals")).value_or(QStringLiteral("0"));
    const QString paper = reader.take(QStringLiteral("--paper")).value_or(QString());
    const QString outPath = reader.take(QStringLiteral("--out")).value_or(QString());
    const std::optional<cli::BookTarget> target =
        cli::takeBookTarget(reader, outPath, false, &error);
    const std::optional<core::Date> start = core::Date::fromStored(from);
    const std::optional<core::Date> end = core::Date::fromStored(to);
    if (from.isEmpty() || to.isEmpty())
        error = QStringLiteral("--from and --to (yyyymmdd) are required");
    else if (!start || !end)
        error = QStringLiteral("--from and --to want dates as yyyymmdd");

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
        cli::loadBookSignature(inv, data.company(), QStringLiteral("Cash"));
    if (!signature)
        return cli::kExitRefused;

    // The window's order: the decimals are checked, with their message, before anything is read.
    const std::optional<int> places = books::checkBookDecimals(decimals, inv.prompter);
    if (!places)
        return cli::kExitRefused;
    books::CashBookRun run(data.company(), inv.session, inv.prompter);
    const books::CashBookOutcome outcome = run.run({*start, *end, *places});
    if (outcome.stop != books::BookStop::None)
        return cli::kExitRefused;
    const books::CashBookNames names{inv.session.CurrentCompanyName,
                                     shell::FormatStoredDate(from, inv.session),
                                     shell::FormatStoredDate(to, inv.session),
                                     inv.session.CurrentUserName,
                                     outcome.amountFormat,
                                     *signature,
                                     shell::PrintDateText(inv.session)};
    cli::BookResult result;
    result.layout = [&] { return books::cashBookLayout(outcome.book, paper, names); };
    result.rows = [&] { return books::cashBookRows(outcome.book); };
    result.options.printDate = inv.session.clock.today();
    result.options.dateText = names.printDateText;
    result.setPrintedRows(books::cashBookPrintedRows(outcome.book, names.amountFormat));
    return cli::writeBookOutput(inv, *target, result);
}

const cli::Registrar kReportCashBook{
    {QStringLiteral("report cash-book"),
     QStringLiteral("--from yyyymmdd --to yyyymmdd [--decimals N] [--paper A4|Letter|Mid] "
                    "--out FILE.pdf|.png|.csv [--page N] [--dpi N] | --printer NAME [--copies N]"),
     QStringLiteral("the cash book (現金簿) of a date range"), reportCashBook,
     cli::Needs::entry(cli::entry::kCashBook)}};

} // namespace
