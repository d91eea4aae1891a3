// reportcashbookcommand.cpp: "report cash-book": the cash book (現金簿) of a date range, through
// the run of the cash book window (books/cashbook.h): the same checks, messages and layout.
//   --from yyyymmdd --to yyyymmdd (valid dates) and the output options of
//   cli/outputoptions.h (.pdf, .png, .csv or a printer)
// The signature block is the stored "Cash" block, or its defaults. Without --paper the book
// prints on its design paper (Letter, landscape).
// Exit 0 when the file was written, 1 when the run was refused (the window's message on
// standard error), 2 for usage errors before any sign-in.

#include "books/cashbook.h"
#include "books/cashbooklayout.h"
#include "cli/bookoptions.h"
#include "cli/command.h"
#include "cli/outputoptions.h"
#include "cli/reportwriter.h"
#include "report/signaturesettings.h"
#include "shell/dataservices.h"
#include "shell/displaydates.h"

namespace {

int reportCashBook(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    QString error;
    const cli::DateRange dates = cli::takeDateRange(reader, &error);
    const auto output = cli::takeOutputOptions(reader, cli::kWithLines, &error);
    int code = cli::kExitOk;
    const auto signedIn = cli::startReport(inv, reader, error, output, &code);
    if (!signedIn)
        return code;
    shell::DataServices& data = *signedIn->services;

    const std::optional<report::SignatureBlock> signature =
        cli::loadBookSignature(inv, data.company(), QStringLiteral("Cash"));
    if (!signature)
        return cli::kExitRefused;

    books::CashBookRun run(data.company(), inv.session, inv.prompter);
    const books::CashBookOutcome outcome =
        run.prepare({shell::StoredToDisplayDate(dates.from, inv.session),
                     shell::StoredToDisplayDate(dates.to, inv.session), output->decimals});
    if (outcome.stop != books::BookStop::None)
        return cli::kExitRefused;
    const books::CashBookNames names{inv.session.CurrentCompanyName,
                                     shell::FormatStoredDate(dates.from, inv.session),
                                     shell::FormatStoredDate(dates.to, inv.session),
                                     inv.session.CurrentUserName,
                                     inv.session.AmountFormat,
                                     *signature,
                                     shell::PrintDateText(inv.session)};
    cli::ReportForms forms;
    forms.layout = [&] { return books::cashBookLayout(outcome.book, output->paperText(), names); };
    forms.rows = [&] { return books::cashBookRows(outcome.book); };
    forms.options.printDate = inv.session.clock.today();
    forms.options.dateText = names.printDateText;
    forms.csvRows = [&] { return books::cashBookPrintedRows(outcome.book, names.amountFormat); };
    return cli::writeReport(inv, output->target, forms);
}

const cli::Registrar kReportCashBook{
    {QStringLiteral("report cash-book"),
     QStringLiteral("--from yyyymmdd --to yyyymmdd ") + cli::outputSynopsis(cli::kWithLines),
     QStringLiteral("the cash book (現金簿) of a date range"), reportCashBook,
     cli::Needs::entry(cli::entry::kCashBook)}};

} // namespace
