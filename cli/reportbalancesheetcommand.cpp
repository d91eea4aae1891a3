// reportbalancesheetcommand.cpp: "report balance-sheet": the balance sheet at the end of a
// month, single or comparative, through the run of the balance sheet window
// (statements/balancesheetrun.h): the same checks, messages, figures and layouts.
//   --level general|detail  --month yyyymm  [--compare yyyymm]  [--decimals N]
//   [--paper A4|Letter|Mid]  --out FILE.pdf|.png|.xlsx|.csv
// The output goes by the extension of --out: every page as PDF, the first page as PNG, the
// spreadsheet of the single statement as .xlsx (the comparative one has none), or the
// printed rows in print order as CSV. The signature block is the stored "Blce" block.
// Exit 0 when the file was written, 1 when the run was refused (the window's message on
// standard error), 2 for usage errors before any sign-in.

#include <QFileInfo>
#include <QStringList>

#include "cli/bookoutput.h"
#include "cli/command.h"
#include "cli/signin.h"
#include "report/csvfile.h"
#include "report/pagepainter.h"
#include "report/paperchoice.h"
#include "report/signaturesettings.h"
#include "shell/dataservices.h"
#include "shell/displaydates.h"
#include "statements/balancesheetexport.h"
#include "statements/balancesheetlayout.h"
#include "statements/balancesheetcomparativelayout.h"
#include "statements/balancesheetrun.h"

namespace {

using namespace statements;

enum class OutKind { Pdf, Png, Xlsx, Csv };

struct Options {
    BalanceSheetRequest request;
    QString month, compare, out, paper = QStringLiteral("A4");
    OutKind kind = OutKind::Pdf;
};

std::optional<Options> parse(cli::ArgReader& reader, QString* error) {
    Options o;
    const QString level = reader.take(QStringLiteral("--level")).value_or(QString());
    o.month = reader.take(QStringLiteral("--month")).value_or(QString());
    const std::optional<QString> compare = reader.take(QStringLiteral("--compare"));
    o.request.decimals = reader.take(QStringLiteral("--decimals")).value_or(QStringLiteral("0"));
    const std::optional<QString> paper = reader.take(QStringLiteral("--paper"));
    o.out = reader.take(QStringLiteral("--out")).value_or(QString());
    const QString suffix = QFileInfo(o.out).suffix().toLower();
    if (level != u"general" && level != u"detail")
        *error = QStringLiteral("--level wants general or detail");
    else if (o.month.isEmpty())
        *error = QStringLiteral("--month (yyyymm) is required");
    else if (suffix == u"pdf")
        o.kind = OutKind::Pdf;
    else if (suffix == u"png")
        o.kind = OutKind::Png;
    else if (suffix == u"xlsx" && !compare)
        o.kind = OutKind::Xlsx;
    else if (suffix == u"csv")
        o.kind = OutKind::Csv;
    else
        *error = compare && suffix == u"xlsx"
                     ? QStringLiteral("the comparative balance sheet has no spreadsheet: "
                                      "--out FILE.pdf, .png or .csv")
                     : QStringLiteral("--out FILE.pdf, .png, .xlsx or .csv is required");
    if (paper) {
        const auto choice = report::paperChoiceFrom(*paper);
        if (!choice || *choice == report::PaperChoice::Excel)
            *error = QStringLiteral("--paper wants A4, Letter or Mid");
        else
            o.paper = report::answerText(*choice);
    }
    o.request.level = level == u"detail" ? BalanceSheetLevel::Detail : BalanceSheetLevel::General;
    o.request.comparative = compare.has_value();
    o.request.acrossYears = compare.has_value();
    o.compare = compare.value_or(QString());
    return error->isEmpty() ? std::optional<Options>(std::move(o)) : std::nullopt;
}

// The company's own files are no place for a report.
core::Status writeDocument(const core::Result<report::Document>& doc, const Options& o) {
    if (!doc)
        return doc.error();
    return o.kind == OutKind::Png ? report::writePng(*doc, 0, o.out, 150)
                                  : report::writePdf(*doc, o.out);
}

int reportBalanceSheet(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    QString error;
    std::optional<Options> o = parse(reader, &error);
    if (!reader.finish(inv, 0, error) || !o)
        return cli::kExitUsage;
    int code = cli::kExitOk;
    const auto signedIn = cli::signIn(inv, &code);
    if (!signedIn)
        return code;
    shell::DataServices& data = *signedIn->services;
    if (!cli::outputAllowed(inv, o->out))
        return cli::kExitRefused;

    report::SignatureStore signatures(data.company());
    report::SignatureSettings signatureSettings(
        signatures, inv.prompter, {QStringLiteral("Blce"), 4, inv.session.CurrentUserName, true});
    const std::optional<report::SignatureBlock> signature = signatureSettings.load();
    if (!signature)
        return cli::kExitRefused;

    o->request.month = shell::StoredToDisplayMonth(o->month, inv.session);
    o->request.compareMonth = shell::StoredToDisplayMonth(o->compare, inv.session);
    BalanceSheetRun run(data.company(), inv.session, inv.prompter);
    const std::optional<BalanceSheetChecked> checked = run.check(o->request);
    if (!checked)
        return cli::kExitRefused;

    StatementPrint print{inv.session.CurrentCompanyName,
                         inv.session.CurrentUserName,
                         *signature,
                         checked->decimals,
                         shell::FormatStoredDate(checked->day2, inv.session),
                         inv.session.clock.today(),
                         shell::PrintDateText(inv.session)};
    core::Status written;
    if (o->request.comparative) {
        const auto sheet = run.comparative(o->request, *checked);
        if (!sheet)
            return cli::kExitRefused;
        const ComparativePrint comparativePrint{print, o->request.compareMonth, o->request.month};
        if (o->kind == OutKind::Csv)
            written = report::writeCsvFile(o->out, comparativeCsvRows(*sheet, comparativePrint));
        else
            written = writeDocument(renderComparative(*sheet, o->paper, comparativePrint), *o);
    } else {
        const auto sheet = run.single(o->request, *checked);
        if (!sheet)
            return cli::kExitRefused;
        if (o->kind == OutKind::Csv)
            written = report::writeCsvFile(o->out, balanceSheetCsvRows(*sheet, checked->decimals));
        else if (o->kind == OutKind::Xlsx)
            written = balanceSheetSpreadsheet(*sheet, print, print.printDate).save(o->out);
        else
            written = writeDocument(renderBalanceSheet(*sheet, o->paper, print), *o);
    }
    if (!written) {
        inv.prompter.error(written.error().detail);
        return cli::kExitRefused;
    }
    return cli::kExitOk;
}

const cli::Registrar kReportBalanceSheet{
    {QStringLiteral("report balance-sheet"),
     QStringLiteral("--level general|detail --month yyyymm [--compare yyyymm] [--decimals N] "
                    "[--paper A4|Letter|Mid] --out FILE.pdf|.png|.xlsx|.csv"),
     QStringLiteral("balance sheet (資產負債表) at a month end, single or comparative"),
     reportBalanceSheet, cli::Needs::entry(cli::entry::kBalanceSheet)}};

} // namespace
