// reportledgercommand.cpp: "report ledger": the general ledger with or without detail
// accounts or the detail ledger (分類帳), through the run of the ledger window
// (books/ledger.h): the same checks, messages, statements, layouts and workbook.
//   --kind general-detail|general|detail --from yyyymmdd --to yyyymmdd
//   [--from-account N1[/N2]] [--to-account N1[/N2]] [--margins T,B,L,R] and the output
//   options of cli/outputoptions.h (.pdf, .png, .csv, .xlsx or a printer)
// The signature block is the stored "Ladger" block, or its defaults with the signed-in user
// as the fourth name; the fifth name is always the signed-in user.
// Exit 0 when the file was written, 1 when the run was refused (the window's message on
// standard error), 2 for usage errors before any sign-in.

#include <QStringList>

#include "books/ledger.h"
#include "books/ledgerlayout.h"
#include "books/ledgerlines.h"
#include "books/ledgerstore.h"
#include "books/ledgerworkbook.h"
#include "cli/bookoptions.h"
#include "cli/command.h"
#include "cli/outputoptions.h"
#include "cli/reportwriter.h"
#include "report/signaturesettings.h"
#include "shell/dataservices.h"
#include "shell/displaydates.h"

namespace {

std::optional<books::LedgerKind> kindFrom(const QString& text) {
    if (text == u"general-detail")
        return books::LedgerKind::GeneralDetail;
    if (text == u"general")
        return books::LedgerKind::General;
    if (text == u"detail")
        return books::LedgerKind::Detail;
    return std::nullopt;
}

// "N1" or "N1/N2" into the general and detail account.
void splitAccount(const QString& text, QString* general, QString* detail) {
    const qsizetype slash = text.indexOf(u'/');
    *general = slash < 0 ? text : text.left(slash);
    *detail = slash < 0 ? QString() : text.mid(slash + 1);
}

int reportLedger(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    QString error;
    const QString kindText = reader.take(QStringLiteral("--kind")).value_or(QString());
    const QString fromAccount = reader.take(QStringLiteral("--from-account")).value_or(QString());
    const QString toAccount = reader.take(QStringLiteral("--to-account")).value_or(QString());
    const cli::DateRange dates = cli::takeDateRange(reader, &error);
    const books::BookMargins margins = cli::takeMargins(reader, {}, &error);
    const std::optional<books::LedgerKind> kind = kindFrom(kindText);
    if (!kind)
        error = QStringLiteral("--kind wants general-detail, general or detail");
    const auto output = cli::takeOutputOptions(reader, cli::kWithWorkbook, &error);
    int code = cli::kExitOk;
    const auto signedIn = cli::startReport(inv, reader, error, output, &code);
    if (!signedIn)
        return code;
    db::Database& company = signedIn->services->company();
    books::LedgerRequest request;
    request.kind = *kind;
    request.dayS = dates.from;
    request.dayE = dates.to;
    splitAccount(fromAccount, &request.range.a1, &request.range.a2);
    splitAccount(toAccount, &request.range.b1, &request.range.b2);
    books::LedgerStore store(company);
    const std::optional<books::LedgerRun> run =
        books::runLedger(store, inv.session, inv.prompter, output->decimals, request);
    if (!run)
        return cli::kExitRefused;
    const books::Ledger& ledger = run->ledger;
    cli::ReportForms forms;
    forms.csvRows = [&] {
        const books::PrintedTable table = books::ledgerPrintedTable(ledger, run->decimals);
        return QList<QStringList>{table.headings} + table.lines;
    };
    forms.workbook = [&](const QString& path) {
        return books::ledgerWorkbook(ledger, run->decimals, inv.session.CurrentCompanyName,
                                     inv.session, inv.session.clock.today())
            .save(path);
    };
    const cli::OutputKind kindOut = output->target.kind;
    if (kindOut == cli::OutputKind::Csv || kindOut == cli::OutputKind::Xlsx)
        return cli::writeReport(inv, output->target, forms);

    std::optional<report::SignatureBlock> block =
        cli::loadBookSignature(inv, company, QStringLiteral("Ladger"));
    if (!block)
        return cli::kExitRefused;
    block->names[4] = inv.session.CurrentUserName;
    const books::LedgerPrintTexts texts{
        inv.session.CurrentCompanyName, books::ledgerPeriodLabel(ledger.request, inv.session),
        books::ledgerAccountLabel(ledger), *block, shell::PrintDateText(inv.session)};
    forms.layout = [&] {
        const auto page = books::bookPage(output->paper.value_or(report::PaperChoice::A4), margins);
        return books::ledgerLayout(ledger, run->decimals, *page, texts);
    };
    forms.rows = [&] { return books::ledgerRows(ledger, run->decimals); };
    forms.options.printDate = inv.session.clock.today();
    forms.options.dateText = texts.printDateText;
    return cli::writeReport(inv, output->target, forms);
}

const cli::Registrar kReportLedger{
    {QStringLiteral("report ledger"),
     QStringLiteral("--kind general-detail|general|detail --from yyyymmdd --to yyyymmdd "
                    "[--from-account N1[/N2]] [--to-account N1[/N2]] [--margins T,B,L,R] ") +
         cli::outputSynopsis(cli::kWithWorkbook),
     QStringLiteral("the general or detail ledger (分類帳)"), reportLedger,
     cli::Needs::entry(cli::entry::kLedger)}};

} // namespace
