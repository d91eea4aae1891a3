// reportvouchercommand.cpp: "report voucher": prints the vouchers of one kind in a date range
// to PDF, through the batch print flow of the voucher print window (vouchers/noteprint.h):
// the same checks, messages, query and forms.
//   --kind D|C|T  --from yyyymmdd  --to yyyymmdd  [--start-no NO] [--stop-no NO]
//   [--include-void] [--overprint] [--decimals N] [--paper A4|Letter|Mid]
//   [--paper-height MM]  --out FILE.pdf
// Without --decimals and --paper-height, and for the margins, the signed-in system user's
// settings of the batch window are used (vouchers/noteprintsettings.h); the signature block is
// the stored "Note" block, or its defaults.
// Exit 0 when the PDF was written, 1 when the print was refused (the window's message on
// standard error), 2 for usage errors before any sign-in.

#include <QStringList>

#include "cli/command.h"
#include "cli/signin.h"
#include "platform/registry.h"
#include "report/pagepainter.h"
#include "report/paperchoice.h"
#include "report/signaturesettings.h"
#include "shell/dataservices.h"
#include "shell/displaydates.h"
#include "vouchers/noteprint.h"
#include "vouchers/noteprintsettings.h"

namespace {

using namespace vouchers;

struct Options {
    NoteRange range;
    QString from, to, out;
    bool overprint = false;
    std::optional<QString> decimals;
    std::optional<report::PaperChoice> paper;
    std::optional<double> paperHeight;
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
    const std::optional<QString> paper = reader.take(QStringLiteral("--paper"));
    const std::optional<QString> height = reader.take(QStringLiteral("--paper-height"));
    o.out = reader.take(QStringLiteral("--out")).value_or(QString());
    if (kind != u"D" && kind != u"C" && kind != u"T")
        *error = QStringLiteral("--kind wants D, C or T");
    else if (o.from.isEmpty() || o.to.isEmpty())
        *error = QStringLiteral("--from and --to (yyyymmdd) are required");
    else if (o.out.isEmpty())
        *error = QStringLiteral("--out FILE.pdf is required");
    if (paper) {
        o.paper = report::paperChoiceFrom(*paper);
        if (!o.paper || *o.paper == report::PaperChoice::Excel)
            *error = QStringLiteral("--paper wants A4, Letter or Mid");
    }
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
    in.paper.paper = o.paper.value_or(report::PaperChoice::Mid);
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
    const auto signedIn = cli::signIn(inv, &code);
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
    if (auto written = report::writePdf(*outcome.document, options->out); !written) {
        inv.prompter.error(written.error().detail);
        return cli::kExitRefused;
    }
    return cli::kExitOk;
}

const cli::Registrar kReportVoucher{
    {QStringLiteral("report voucher"),
     QStringLiteral("--kind D|C|T --from yyyymmdd --to yyyymmdd [--start-no NO] [--stop-no NO] "
                    "[--include-void] [--overprint] [--decimals N] [--paper A4|Letter|Mid] "
                    "[--paper-height MM] --out FILE.pdf"),
     QStringLiteral("print vouchers (傳票憑證) to PDF, plain or on stationery"), reportVoucher,
     cli::Needs::entry(cli::entry::kVoucherPrints)}};

} // namespace
