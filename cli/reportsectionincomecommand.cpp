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
#include "cli/outputoptions.h"
#include "cli/reportwriter.h"
#include "cli/signin.h"
#include "report/signaturesettings.h"
#include "shell/dataservices.h"
#include "shell/displaydates.h"
#include "statements/incomestatementprint.h"
#include "statements/sectionincomesheet.h"

namespace {

using namespace statements;

bool isYearMonth(const QString& text) {
    bool ok = false;
    text.toInt(&ok);
    return ok && text.size() == 6;
}

int reportSectionIncome(cli::Invocation& inv, SectionKind section) {
    cli::ArgReader reader(inv.args);
    QString error;
    IncomeStatementRequest request;
    request.section = section;
    request.sectionCode = reader.take(QStringLiteral("--code")).value_or(QString());
    const QString level =
        reader.take(QStringLiteral("--level")).value_or(QStringLiteral("general"));
    request.start = reader.take(QStringLiteral("--from")).value_or(QString());
    request.end = reader.take(QStringLiteral("--to")).value_or(QString());
    request.level = level == u"detail" ? AccountLevel::Detail : AccountLevel::General;
    if (level != u"general" && level != u"detail")
        error = QStringLiteral("--level wants general or detail");
    else if (!isYearMonth(request.start) || !isYearMonth(request.end))
        error = QStringLiteral("--from and --to (YYYYMM) are required");
    const auto output = cli::takeOutputOptions(reader, cli::kWithWorkbook, &error);
    int code = cli::kExitOk;
    const auto signedIn = cli::startReport(inv, reader, error, output, &code);
    if (!signedIn)
        return code;
    shell::DataServices& data = *signedIn->services;
    request.decimals = output->decimals;

    report::SignatureStore signatures(data.company());
    report::SignatureSettings signatureSettings(
        signatures, inv.prompter, {QStringLiteral("IE"), 4, inv.session.CurrentUserName, true});
    const std::optional<report::SignatureBlock> signature = signatureSettings.load();
    if (!signature)
        return cli::kExitRefused;

    request.startText = shell::StoredToDisplayMonth(request.start, inv.session);
    request.endText = shell::StoredToDisplayMonth(request.end, inv.session);
    const IncomeStatementOutcome outcome =
        runIncomeStatement(data.company(), inv.session, inv.prompter, request);
    if (!outcome.report)
        return cli::kExitRefused;
    const IncomeStatementPrintInputs inputs{output->paper, *signature, inv.session.CurrentUserName};
    const IncomeStatementReport& statement = *outcome.report;
    cli::ReportForms forms;
    forms.document = [&] { return renderIncomeStatement(statement, inputs); };
    forms.csvRows = [&] { return incomeStatementCsvRows(statement); };
    forms.workbook = [&](const QString& path) { return sectionIncomeSheet(statement).save(path); };
    return cli::writeReport(inv, output->target, forms);
}

const QString kSynopsis =
    QStringLiteral("[--code CODE] [--level general|detail] --from YYYYMM --to YYYYMM ") +
    cli::outputSynopsis(cli::kWithWorkbook);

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
