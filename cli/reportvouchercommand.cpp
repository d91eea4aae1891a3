// reportvouchercommand.cpp: "report voucher": prints the vouchers of one kind in a date range
// through the batch print flow of the voucher print window (vouchers/noteprint.h):
// the same checks, messages, query and forms.
//   --kind D|C|T  --from yyyymmdd  --to yyyymmdd  [--start-no NO] [--stop-no NO]
//   [--include-void] [--overprint] [--decimals N] [--paper-height MM]  and the output options
//   of cli/outputoptions.h (.pdf, .png or a printer)
// Without --decimals and --paper-height, and for the margins, the signed-in system user's
// settings of the batch window are used (vouchers/noteprintsettings.h); the signature block is
// the stored "Note" block, or its defaults.
// Exit 0 when the vouchers were written, 1 when the print was refused (the window's message on
// standard error), 2 for usage errors before any sign-in.

#include <QStringList>

#include "cli/command.h"
#include "cli/outputoptions.h"
#include "cli/reportwriter.h"
#include "platform/registry.h"
#include "report/signaturesettings.h"
#include "shell/dataservices.h"
#include "shell/displaydates.h"
#include "vouchers/noteprint.h"
#include "vouchers/noteprintsettings.h"

namespace {

using namespace vouchers;

struct Options {
    NoteRange range;
    QString from, to;
    bool overprint = false;
    std::optional<QString> decimals; // else the batch window's setting
    std::optional<double> paperHeight;
    cli::OutputOptions output;
};

// The options, or the usage error's text in *error.
std::optional<Options> parse(cli::ArgReader& reader, QString* error) {
    Options o;
    const QString kind = reader.take(QStringLiteral("--kind")).value_or(QString()).toUpper();
    o.from = reader.take(QStringLiteral("--from")).value_or(QString());
    o.to = reader.take(QStringLiteral("--to")).value_or(QString());
    o.range.startNo = reader.take(QStringLiteral("--start-no")).value_or(QString());
    o.range.stopNo = reader.take(QStringLiteral("--stop-no")).value_or(QString());
    o.range.includeVoid = reader.takeFlag(QStringLiteral("--include-void"));
    o.overprint = reader.takeFlag(QStringLiteral("--overprint"));
    o.decimals = reader.take(QStringLiteral("--decimals"));
    const std::optional<QString> height = reader.take(QStringLiteral("--paper-height"));
    if (kind != u"D" && kind != u"C" && kind != u"T")
        *error = QStringLiteral("--kind wants D, C or T");
    else if (o.from.isEmpty() || o.to.isEmpty())
        *error = QStringLiteral("--from and --to (yyyymmdd) are required");
    const std::optional<cli::OutputOptions> output =
        cli::takeOutputOptions(reader, cli::kPagesOnly, error);
    if (output)
        o.output = *output;
    if (height) {
        o.paperHeight = noteMillimetres(*height);
        if (!o.paperHeight)
            *error = QStringLiteral("--paper-height wants a number of millimetres of at least 0");
    }
    o.range.notedef = kind;
    return error->isEmpty() ? std::optional<Options>(std::move(o)) : std::nullopt;
}

NotePrintInputs inputsOf(const Options& o, const NotePrintSettings& settings,
                         const report::SignatureBlock& signature) {
    NotePrintInputs in;
    in.overprint = o.overprint;
    in.digit = o.decimals.value_or(QString::number(settings.Digit));
    in.paper.paper = o.output.paper.value_or(report::PaperChoice::Mid);
    in.paper.paperHeight = o.paperHeight.value_or(settings.PaperHeight2);
    in.paper.top = settings.MarginTop;
    in.paper.bottom = settings.MarginBottom;
    in.paper.left = settings.MarginLeft;
    in.paper.right = settings.MarginRight;
    in.setSignature(signature);
    return in;
}

int reportVoucher(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    QString error;
    std::optional<Options> options = parse(reader, &error);
    if (!reader.finish(inv, 0, error) || !options)
        return cli::kExitUsage;
    int code = cli::kExitOk;
    const auto signedIn = cli::signInForOutput(inv, options->output.target, &code);
    if (!signedIn)
        return code;
    shell::DataServices& data = *signedIn->services;

    platform::Registry registry(platform::RegistryRoot::CurrentUser);
    const NotePrintSettings settings =
        loadNotePrintSettings(registry, NoteWindow::Book).value_or(NotePrintSettings());
    report::SignatureStore signatures(data.company());
    report::SignatureSettings signatureSettings(signatures, inv.prompter,
                                                {QStringLiteral("Note"), 3, {}, false});
    const std::optional<report::SignatureBlock> signature = signatureSettings.load();
    if (!signature)
        return cli::kExitRefused;

    options->range.startDate = shell::StoredToDisplayDate(options->from, inv.session);
    options->range.stopDate = shell::StoredToDisplayDate(options->to, inv.session);
    NotePrinter printer(data.company(), inv.session, inv.prompter);
    NotePrintOutcome outcome =
        printer.printRange(options->range, inputsOf(*options, settings, *signature));
    printer.finished();
    if (!outcome.document)
        return cli::kExitRefused;
    cli::ReportForms forms;
    forms.document = [&] { return std::move(*outcome.document); };
    return cli::writeReport(inv, options->output.target, forms);
}

const cli::Registrar kReportVoucher{
    {QStringLiteral("report voucher"),
     QStringLiteral("--kind D|C|T --from yyyymmdd --to yyyymmdd [--start-no NO] [--stop-no NO] "
                    "[--include-void] [--overprint] [--decimals N] [--paper-height MM] ") +
         cli::outputSynopsis(cli::kPagesOnly),
     QStringLiteral("print vouchers (傳票憑證), plain or on stationery"), reportVoucher,
     cli::Needs::entry(cli::entry::kVoucherPrints)}};

} // namespace
