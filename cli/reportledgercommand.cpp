// reportledgercommand.cpp: "report ledger": the general ledger with or without detail
// accounts or the detail ledger (分類帳), through the run of the ledger window
// (books/ledger.h): the same checks, messages, statements, layouts and workbook.
//   --kind general-detail|general|detail --from yyyymmdd --to yyyymmdd
//   [--from-account N1[/N2]] [--to-account N1[/N2]] [--decimals N] [--paper A4|Letter|Mid]
//   [--margins T,B,L,R] --out FILE.pdf|.png|.csv|.xlsx [--page N] [--dpi N]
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
#include "cli/bookoutput.h"
#include "cli/command.h"
#include "cli/signin.h"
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

// The CSV or the workbook.
int writeTable(cli::Invocation& inv, const books::LedgerRun& run, cli::BookOutput output,
               const cli::BookOptions& o) {
    const books::Ledger& ledger = run.ledger;
    core::Status written;
    if (output == cli::BookOutput::Csv) {
        const books::PrintedTable table = books::ledgerPrintedTable(ledger, run.decimals);
        written = cli::writeCsv(o.out, table.headings, table.lines);
    } else {
        written = books::ledgerWorkbook(ledger, run.decimals, inv.session.CurrentCompanyName,
                                        inv.session, inv.session.clock.today())
                      .save(o.out);
    }
    if (!written) {
        inv.prompter.error(written.error().detail);
        return cli::kExitRefused;
    }
    return cli::kExitOk;
}

int reportLedger(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    QString error;
    const QString kindText = reader.take(QStringLiteral("--kind")).value_or(QString());
    const QString fromAccount = reader.take(QStringLiteral("--from-account")).value_or(QString());
    const QString toAccount = reader.take(QStringLiteral("--to-account")).value_or(QString());
    const cli::BookOptions o = cli::takeBookOptions(reader, &error);
    const std::optional<books::LedgerKind> kind = kindFrom(kindText);
    if (!kind)
        error = QStringLiteral("--kind wants general-detail, general or detail");
    const std::optional<cli::BookTarget> target = cli::takeBookTarget(reader, o.out, true, &error);
    if (!reader.finish(inv, 0, error))
        return cli::kExitUsage;
    int code = cli::kExitOk;
    const auto signedIn = cli::signInForOutput(inv, o.out, &code);
    if (!signedIn)
        return code;
    db::Database& company = signedIn->services->company();
    books::LedgerRequest request;
    request.kind = *kind;
    request.dayS = o.from;
    request.dayE = o.to;
    splitAccount(fromAccount, &request.range.a1, &request.range.a2);
    splitAccount(toAccount, &request.range.b1, &request.range.b2);
    books::LedgerStore store(company);
    const std::optional<books::LedgerRun> run =
        books::runLedger(store, inv.session, inv.prompter, o.decimals, request);
    if (!run)
        return cli::kExitRefused;
    if (target->output == cli::BookOutput::Csv || target->output == cli::BookOutput::Xlsx)
        return writeTable(inv, *run, target->output, o);

    std::optional<report::SignatureBlock> block =
        cli::loadBookSignature(inv, company, QStringLiteral("Ladger"));
    if (!block)
        return cli::kExitRefused;
    block->names[4] = inv.session.CurrentUserName;
    const books::LedgerPrintTexts texts{
        inv.session.CurrentCompanyName, books::ledgerPeriodLabel(run->ledger.request, inv.session),
        books::ledgerAccountLabel(run->ledger), *block, shell::PrintDateText(inv.session)};
    const std::unique_ptr<report::DataSource> rows = books::ledgerRows(run->ledger, run->decimals);
    report::RenderOptions options;
    options.printDate = inv.session.clock.today();
    options.dateText = texts.printDateText;
    return cli::writeBookStream(inv,
                                books::ledgerLayout(run->ledger, run->decimals,
                                                    *books::bookPage(o.paper, o.margins), texts),
                                *rows, *target, options);
}

const cli::Registrar kReportLedger{
    {QStringLiteral("report ledger"),
     QStringLiteral("--kind general-detail|general|detail --from yyyymmdd --to yyyymmdd "
                    "[--from-account N1[/N2]] [--to-account N1[/N2]] [--decimals N] "
                    "[--paper A4|Letter|Mid] [--margins T,B,L,R] --out FILE.pdf|.png|.csv|.xlsx "
                    "[--page N] [--dpi N] | --printer NAME [--copies N]"),
     QStringLiteral("the general or detail ledger (分類帳)"), reportLedger,
     cli::Needs::entry(cli::entry::kLedger)}};

} // namespace
