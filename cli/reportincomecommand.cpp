// reportincomecommand.cpp: "report income": the income statement of the statement window
// (statements/incomestatementrun.h), with the same checks, messages and layouts.
//   --kind single|comparative  --content actual|budget  --compare 0|1|2
//   --level general|detail  --from YYYYMM --to YYYYMM  [--from2 YYYYMM --to2 YYYYMM]
//   and the output options of cli/outputoptions.h (.pdf, .png, .xlsx, .csv or a printer)
// .xlsx is the workbook of the single actual statement; .csv the printed lines. The
// signature block is the stored "IE" block, or its defaults. The user needs the statements
// right, as in the main window.
// Exit 0 when the file was written, 1 when the statement was refused (its message on
// standard error), 2 for usage errors before any sign-in.

#include <QStringList>

#include "cli/command.h"
#include "cli/outputoptions.h"
#include "cli/reportwriter.h"
#include "report/signaturesettings.h"
#include "shell/dataservices.h"
#include "shell/dispatcher.h"
#include "shell/displaydates.h"
#include "statements/incomestatementprint.h"
#include "statements/incomestatementsheet.h"

namespace {

using namespace statements;

// Carries the parsed statement request together with the output options, so that parse can hand
// back both or nothing.
struct Options {
    IncomeStatementRequest request;
    cli::OutputOptions output;
};

// Checks only that the text is six characters long and converts to an integer; "202403" passes,
// "2024-3" and "20243" fail.
bool isYearMonth(const QString& text) {
    bool ok = false;
    text.toInt(&ok);
    return ok && text.size() == 6;
}

// Reads every option first and validates afterwards; error receives the first failing check, but
// the output parser and the workbook check below can still set it later, and any non-empty error
// makes the result empty.
std::optional<Options> parse(cli::ArgReader& reader, QString* error) {
    Options o;
    IncomeStatementRequest& r = o.request;
    const QString kind = reader.take(QStringLiteral("--kind")).value_or(QStringLiteral("single"));
    const QString content =
        reader.take(QStringLiteral("--content")).value_or(QStringLiteral("actual"));
    const std::optional<QString> compare = reader.take(QStringLiteral("--compare"));
    const QString level =
        reader.take(QStringLiteral("--level")).value_or(QStringLiteral("general"));
    r.start = reader.take(QStringLiteral("--from")).value_or(QString());
    r.end = reader.take(QStringLiteral("--to")).value_or(QString());
    r.start2 = reader.take(QStringLiteral("--from2")).value_or(QString());
    r.end2 = reader.take(QStringLiteral("--to2")).value_or(QString());

    // Unknown words map to the first choice here (Single, Actual, General), so the checks below
    // are what reject them.
    r.kind = kind == u"comparative" ? StatementKind::Comparative : StatementKind::Single;
    r.content = content == u"budget" ? StatementContent::Budget : StatementContent::Actual;
    r.level = level == u"detail" ? AccountLevel::Detail : AccountLevel::General;
    // The else-if chain reports one problem at a time, in the order kind, content, level, compare,
    // months, second months.
    if (kind != u"single" && kind != u"comparative")
        *error = QStringLiteral("--kind wants single or comparative");
    else if (content != u"actual" && content != u"budget")
        *error = QStringLiteral("--content wants actual or budget");
    else if (level != u"general" && level != u"detail")
        *error = QStringLiteral("--level wants general or detail");
    else if (r.kind == StatementKind::Comparative &&
             (!compare || (*compare != u"0" && *compare != u"1" && *compare != u"2")))
        *error = QStringLiteral("--compare wants 0, 1 or 2 for a comparative statement");
    else if (!isYearMonth(r.start) || !isYearMonth(r.end))
        *error = QStringLiteral("--from and --to (YYYYMM) are required");
    else if ((!r.start2.isEmpty() && !isYearMonth(r.start2)) ||
             (!r.end2.isEmpty() && !isYearMonth(r.end2)))
        *error = QStringLiteral("--from2 and --to2 want YYYYMM");
    // --compare is used only for a comparative statement; for a single one its value is ignored
    // without error.
    if (r.kind == StatementKind::Comparative && compare)
        r.compareOption = compare->toInt();
    const std::optional<cli::OutputOptions> output =
        cli::takeOutputOptions(reader, cli::kWithWorkbook, error);
    // A workbook exists only for the single actual statement, so --kind comparative or --content
    // budget with an .xlsx target is a usage error.
    if (output && output->target.kind == cli::OutputKind::Xlsx &&
        (r.kind != StatementKind::Single || r.content != StatementContent::Actual))
        *error = QStringLiteral("only the single actual statement has a workbook (.xlsx)");
    if (!output || !error->isEmpty())
        return std::nullopt;
    // The request carries the decimals chosen by the output options into runIncomeStatement.
    r.decimals = output->decimals;
    o.output = *output;
    return o;
}

int reportIncome(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    QString error;
    std::optional<Options> options = parse(reader, &error);
    // finish is called before options is tested, so leftover arguments and the parse error go
    // through the same path; either way the exit is a usage error before sign-in.
    if (!reader.finish(inv, 0, error) || !options)
        return cli::kExitUsage;
    int code = cli::kExitOk;
    const auto signedIn = cli::signInForOutput(inv, options->output.target, &code);
    if (!signedIn)
        return code;
    shell::DataServices& data = *signedIn->services;
    // A missing rights object counts as having no right, and the command stops with the window's
    // warning.
    if (!data.rights() || !data.rights()->has(shell::Right::PR)) {
        inv.prompter.warning(QStringLiteral("抱歉，您無執行損益表查詢的權限"));
        return cli::kExitRefused;
    }

    report::SignatureStore signatures(data.company());
    // Loads the stored "IE" signature block; an empty result refuses the run.
    report::SignatureSettings signatureSettings(
        signatures, inv.prompter, {QStringLiteral("IE"), 4, inv.session.CurrentUserName, true});
    const std::optional<report::SignatureBlock> signature = signatureSettings.load();
    if (!signature)
        return cli::kExitRefused;

    IncomeStatementRequest& request = options->request;
    // The stored YYYYMM values become the session's display month texts; the second range is
    // converted even when empty.
    request.startText = shell::StoredToDisplayMonth(request.start, inv.session);
    request.endText = shell::StoredToDisplayMonth(request.end, inv.session);
    request.start2Text = shell::StoredToDisplayMonth(request.start2, inv.session);
    request.end2Text = shell::StoredToDisplayMonth(request.end2, inv.session);
    const IncomeStatementOutcome outcome =
        runIncomeStatement(data.company(), inv.session, inv.prompter, request);
    // An empty report means the statement run refused the request.
    if (!outcome.report)
        return cli::kExitRefused;
    const IncomeStatementPrintInputs inputs{options->output.paper, *signature,
                                            inv.session.CurrentUserName};
    const IncomeStatementReport& statement = *outcome.report;
    cli::ReportForms forms;
    // Each form captures locals by reference, so it is only valid while this function's variables
    // live, up to the writeReport call.
    forms.document = [&] { return renderIncomeStatement(statement, inputs); };
    forms.csvRows = [&] { return incomeStatementCsvRows(statement); };
    forms.workbook = [&](const QString& path) {
        auto sheet =
            incomeStatementSheet(data.company(), statement,
                                 inv.session.clock.today().toString(QStringLiteral("yyyy/MM/dd")));
        // A failed sheet build turns its error into a Status, so the workbook form reports it the
        // same way as a failed save.
        return sheet ? sheet->save(path) : core::Status(sheet.error());
    };
    return cli::writeReport(inv, options->output.target, forms);
}

// Registers the command name, its synopsis with the workbook output options, its description, the
// handler and the income entry it needs.
const cli::Registrar kReportIncome{
    {QStringLiteral("report income"),
     QStringLiteral(
         "--kind single|comparative [--content actual|budget] [--compare 0|1|2] "
         "[--level general|detail] --from YYYYMM --to YYYYMM [--from2 YYYYMM --to2 YYYYMM] ") +
         cli::outputSynopsis(cli::kWithWorkbook),
     QStringLiteral("the income statement (損益表): single or comparative, actual or budget"),
     reportIncome, cli::Needs::entry(cli::entry::kIncome)}};

} // namespace
