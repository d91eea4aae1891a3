// reportbalancesheetcommand.cpp: "report balance-sheet": the balance sheet at the end of a
// month, single or comparative, through the run of the balance sheet window
// (statements/balancesheetrun.h): the same checks, messages, figures and layouts.
//   --level general|detail  --month yyyymm  [--compare yyyymm]  and the output options of
//   cli/outputoptions.h (.pdf, .png, .xlsx, .csv or a printer)
// The spreadsheet (.xlsx) is the single statement's; the comparative one has none. The signature
// block is the stored "Blce" block. Exit 0 when the file was written, 1 when the run was refused
// (the window's message on standard error), 2 for usage errors before any sign-in.

#include <QStringList>

#include "cli/command.h"
#include "cli/outputoptions.h"
#include "cli/reportwriter.h"
#include "report/signaturesettings.h"
#include "shell/dataservices.h"
#include "shell/displaydates.h"
#include "statements/balancesheetexport.h"
#include "statements/balancesheetlayout.h"
#include "statements/balancesheetcomparativelayout.h"
#include "statements/balancesheetrun.h"

namespace {

using namespace statements;

// `month` and `compare` keep the text as typed; they go into `request` only after sign-in, when
// the session can convert them.
struct Options {
    BalanceSheetRequest request;
    QString month, compare;
    cli::OutputOptions output;
};

std::optional<Options> parse(cli::ArgReader& reader, QString* error) {
    Options o;
    const QString level = reader.take(QStringLiteral("--level")).value_or(QString());
    o.month = reader.take(QStringLiteral("--month")).value_or(QString());
    const std::optional<QString> compare = reader.take(QStringLiteral("--compare"));
    // Only the first of the level and month problems is recorded. takeOutputOptions() still runs
    // after it so that its options are taken, and its fail() keeps this earlier message.
    if (level != u"general" && level != u"detail")
        *error = QStringLiteral("--level wants general or detail");
    else if (o.month.isEmpty())
        *error = QStringLiteral("--month (yyyymm) is required");
    const std::optional<cli::OutputOptions> output =
        cli::takeOutputOptions(reader, cli::kWithWorkbook, error);
    // A spreadsheet is refused only for a comparison, and only when no earlier problem was found.
    if (output && compare && output->target.kind == cli::OutputKind::Xlsx && error->isEmpty())
        *error = QStringLiteral("the comparative balance sheet has no spreadsheet: "
                                "--out FILE.pdf, .png or .csv");
    if (!output || !error->isEmpty())
        return std::nullopt;
    o.output = *output;
    o.request.decimals = output->decimals;
    o.request.level = level == u"detail" ? BalanceSheetLevel::Detail : BalanceSheetLevel::General;
    // --compare sets both the comparative and the across-years flag; a single statement has
    // neither.
    o.request.comparative = compare.has_value();
    o.request.acrossYears = compare.has_value();
    o.compare = compare.value_or(QString());
    return o;
}

int reportBalanceSheet(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    QString error;
    std::optional<Options> o = parse(reader, &error);
    // `error` goes to finish(), which gets the chance to report the first problem before the
    // nullopt from parse() turns into the usage exit.
    if (!reader.finish(inv, 0, error) || !o)
        return cli::kExitUsage;
    int code = cli::kExitOk;
    const auto signedIn = cli::signInForOutput(inv, o->output.target, &code);
    if (!signedIn)
        return code;
    shell::DataServices& data = *signedIn->services;

    // The stored signature block "Blce" is loaded before the run. When it cannot be loaded, the
    // command is refused before any figures are checked.
    report::SignatureStore signatures(data.company());
    report::SignatureSettings signatureSettings(
        signatures, inv.prompter, {QStringLiteral("Blce"), 4, inv.session.CurrentUserName, true});
    const std::optional<report::SignatureBlock> signature = signatureSettings.load();
    if (!signature)
        return cli::kExitRefused;

    // An absent --compare leaves `compare` empty, and that empty text is converted like the month.
    o->request.month = shell::StoredToDisplayMonth(o->month, inv.session);
    o->request.compareMonth = shell::StoredToDisplayMonth(o->compare, inv.session);
    BalanceSheetRun run(data.company(), inv.session, inv.prompter);
    // check() gives nullopt when the window's checks refuse the request, which exits 1.
    const std::optional<BalanceSheetChecked> checked = run.check(o->request);
    if (!checked)
        return cli::kExitRefused;

    const StatementPrint print{inv.session.CurrentCompanyName,
                               inv.session.CurrentUserName,
                               *signature,
                               checked->decimals,
                               shell::FormatStoredDate(checked->day2, inv.session),
                               inv.session.clock.today(),
                               shell::PrintDateText(inv.session)};
    // Without --paper, the document is laid out on A4.
    const QString paper = o->output.paper ? o->output.paperText() : QStringLiteral("A4");
    cli::ReportForms forms;
    // The comparative path sets no workbook form. parse() has already refused .xlsx for a
    // comparison.
    if (o->request.comparative) {
        const auto sheet = run.comparative(o->request, *checked);
        if (!sheet)
            return cli::kExitRefused;
        const ComparativePrint comparativePrint{print, o->request.compareMonth, o->request.month};
        // The forms capture `sheet` and the print data by reference, so they stay valid only while
        // these locals live, through writeReport().
        forms.document = [&] { return renderComparative(*sheet, paper, comparativePrint); };
        forms.csvRows = [&] { return comparativeCsvRows(*sheet, comparativePrint); };
        return cli::writeReport(inv, o->output.target, forms);
    }
    const auto sheet = run.single(o->request, *checked);
    if (!sheet)
        return cli::kExitRefused;
    forms.document = [&] { return renderBalanceSheet(*sheet, paper, print); };
    // The CSV uses the decimals that check() settled on, not the --decimals text as typed.
    forms.csvRows = [&] { return balanceSheetCsvRows(*sheet, checked->decimals); };
    forms.workbook = [&](const QString& path) {
        return balanceSheetSpreadsheet(*sheet, print, print.printDate).save(path);
    };
    return cli::writeReport(inv, o->output.target, forms);
}

// The synopsis is built from kWithWorkbook, the same forms parse() reads with, so the help shows
// exactly the output options that are accepted.
const cli::Registrar kReportBalanceSheet{
    {QStringLiteral("report balance-sheet"),
     QStringLiteral("--level general|detail --month yyyymm [--compare yyyymm] ") +
         cli::outputSynopsis(cli::kWithWorkbook),
     QStringLiteral("balance sheet (資產負債表) at a month end, single or comparative"),
     reportBalanceSheet, cli::Needs::entry(cli::entry::kBalanceSheet)}};

} // namespace
