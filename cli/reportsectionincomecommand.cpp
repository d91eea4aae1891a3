// reportsectionincomecommand.cpp: "report department-income" and "report project-income":
// the income statement of one department (project), or of every one with figures in the
// period side by side (statements/incomestatementrun.h, the department and project
// statements), as the analysis windows make them.
//   [--code CODE] --level general|detail --from YYYYMM --to YYYYMM [--decimals N]
//   [--paper A4|Letter|Mid] --out FILE.pdf|.png|.xlsx|.csv
// Without --code every department (project) gets a column. The signature block is the stored
// "IE" block, or its defaults. The user needs the statements right, as in the main window.
// Exit 0 when the file was written, 1 when the statement was refused (its message on
// standard error), 2 for usage errors before any sign-in.

#include <QStringList>

#include "cli/command.h"
#include "cli/reportoutput.h"
#include "cli/signin.h"
#include "report/csvfile.h"
#include "report/pagepainter.h"
#include "report/paperchoice.h"
#include "report/signaturesettings.h"
#include "shell/dataservices.h"
#include "shell/displaydates.h"
#include "statements/incomestatementprint.h"
#include "statements/sectionincomesheet.h"

namespace {

using namespace statements;

struct Options {
    IncomeStatementRequest request;
    QString out;
    cli::OutputFormat format = cli::OutputFormat::Pdf;
    std::optional<report::PaperChoice> paper;
};

bool isYearMonth(const QString& text) {
    bool ok = false;
    text.toInt(&ok);
    return ok && text.size() == 6;
}

std::optional<Options> parse(cli::ArgReader& reader, SectionKind section, QString* error) {
    Options o;
    IncomeStatementRequest& r = o.request;
    r.section = section;
    r.sectionCode = reader.take(QStringLiteral("--code")).value_or(QString());
    const QString level =
        reader.take(QStringLiteral("--level")).value_or(QStringLiteral("general"));
    r.start = reader.take(QStringLiteral("--from")).value_or(QString());
    r.end = reader.take(QStringLiteral("--to")).value_or(QString());
    r.decimals = reader.take(QStringLiteral("--decimals")).value_or(QStringLiteral("0"));
    const std::optional<QString> paper = reader.take(QStringLiteral("--paper"));
    o.out = reader.take(QStringLiteral("--out")).value_or(QString());
    r.level = level == u"detail" ? AccountLevel::Detail : AccountLevel::General;
    const std::optional<cli::OutputFormat> format = cli::outputFormatOf(o.out);
    if (level != u"general" && level != u"detail")
        *error = QStringLiteral("--level wants general or detail");
    else if (!isYearMonth(r.start) || !isYearMonth(r.end))
        *error = QStringLiteral("--from and --to (YYYYMM) are required");
    else if (!format)
        *error = QStringLiteral("--out FILE.pdf|.png|.xlsx|.csv is required");
    if (paper) {
        o.paper = report::paperChoiceFrom(*paper);
        if (!o.paper || *o.paper == report::PaperChoice::Excel)
            *error = QStringLiteral("--paper wants A4, Letter or Mid");
    }
    if (format)
        o.format = *format;
    return error->isEmpty() ? std::optional<Options>(std::move(o)) : std::nullopt;
}

core::Status write(const Options& o, const IncomeStatementReport& statement,
                   const IncomeStatementPrintInputs& inputs) {
    switch (o.format) {
    case cli::OutputFormat::Csv:
        return report::writeCsvFile(o.out, incomeStatementCsvRows(statement));
    case cli::OutputFormat::Xlsx:
        return sectionIncomeSheet(statement).save(o.out);
    case cli::OutputFormat::Pdf:
    case cli::OutputFormat::Png: {
        auto doc = renderIncomeStatement(statement, inputs);
        if (!doc)
            return doc.error();
        return o.format == cli::OutputFormat::Pdf ? report::writePdf(*doc, o.out)
                                                  : report::writePng(*doc, 0, o.out);
    }
    }
    return {};
}

int reportSectionIncome(cli::Invocation& inv, SectionKind section) {
    cli::ArgReader reader(inv.args);
    QString error;
    std::optional<Options> options = parse(reader, section, &error);
    if (!reader.finish(inv, 0, error) || !options)
        return cli::kExitUsage;
    int code = cli::kExitOk;
    const auto signedIn = cli::signIn(inv, &code);
    if (!signedIn)
        return code;
    shell::DataServices& data = *signedIn->services;

    report::SignatureStore signatures(data.company());
    report::SignatureSettings signatureSettings(
        signatures, inv.prompter, {QStringLiteral("IE"), 4, inv.session.CurrentUserName, true});
    const std::optional<report::SignatureBlock> signature = signatureSettings.load();
    if (!signature)
        return cli::kExitRefused;

    IncomeStatementRequest& request = options->request;
    request.startText = shell::StoredToDisplayMonth(request.start, inv.session);
    request.endText = shell::StoredToDisplayMonth(request.end, inv.session);
    const IncomeStatementOutcome outcome =
        runIncomeStatement(data.company(), inv.session, inv.prompter, request);
    if (!outcome.report)
        return cli::kExitRefused;
    const IncomeStatementPrintInputs inputs{options->paper, *signature,
                                            inv.session.CurrentUserName};
    if (core::Status written = write(*options, *outcome.report, inputs); !written) {
        inv.prompter.error(written.error().detail);
        return cli::kExitRefused;
    }
    return cli::kExitOk;
}

const QString kSynopsis =
    QStringLiteral("[--code CODE] [--level general|detail] --from YYYYMM --to YYYYMM "
                   "[--decimals N] [--paper A4|Letter|Mid] --out FILE.pdf|.png|.xlsx|.csv");

const cli::Registrar kDepartmentIncome{
    {QStringLiteral("report department-income"), kSynopsis,
     QStringLiteral("the department income statement (部門損益分析): one department, or every "
                    "department side by side"),
     [](cli::Invocation& inv) { return reportSectionIncome(inv, SectionKind::Department); },
     cli::Needs::entry(cli::entry::kDepartmentIncome)}};

const cli::Registrar kProjectIncome{
    {QStringLiteral("report project-income"), kSynopsis,
     QStringLiteral("the project income statement (專案損益分析): one project, or every project "
                    "side by side"),
     [](cli::Invocation& inv) { return reportSectionIncome(inv, SectionKind::Project); },
     cli::Needs::entry(cli::entry::kProjectIncome)}};

} // namespace
