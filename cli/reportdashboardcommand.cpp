// reportdashboardcommand.cpp: "report dashboard": the charts of the dashboard window (經營概況)
// of an accounting year, drawn off screen, or the figures behind them.
//   --year YYYY  [--receivables G1,G2] [--payables G1,G2]  and the output options of
//   cli/outputoptions.h (.pdf, .png or .csv; no printer)
// .pdf one chart a page, .png every chart in one image (--page and --dpi do not apply), .csv
// one row per series and period (dashboard/dashboardtext.h). The current period is --today's when
// it lies in the year. The user needs the right of the window (PR), as in the main window. Exit 0
// when the file was written, 1 when refused (the message on standard error), 2 usage.

#include <QStringList>

#include "cli/command.h"
#include "cli/outputoptions.h"
#include "cli/reportwriter.h"
#include "dashboard/dashboard.h"
#include "dashboard/dashboardstore.h"
#include "dashboard/dashboardtext.h"
#include "dashboard/ui/dashboardprint.h"
#include "shell/dataservices.h"

namespace {

struct Options {
    dashboard::DashboardRequest request;
    cli::OutputOptions output;
};

QStringList groupsOf(const std::optional<QString>& text) {
    QStringList groups;
    if (text)
        for (const QString& g : text->split(u',', Qt::SkipEmptyParts))
            groups.append(g.trimmed());
    return groups;
}

std::optional<Options> parse(cli::ArgReader& reader, QString* error) {
    Options o;
    const QString year = reader.take(QStringLiteral("--year")).value_or(QString());
    o.request.receivableGroups = groupsOf(reader.take(QStringLiteral("--receivables")));
    o.request.payableGroups = groupsOf(reader.take(QStringLiteral("--payables")));
    bool ok = false;
    o.request.year = year.toInt(&ok);
    if (!ok || year.size() != 4 || o.request.year < 1912 || o.request.year > 2199)
        *error = QStringLiteral("--year YYYY (1912 to 2199) is required");
    const auto output = cli::takeOutputOptions(reader, cli::kChartsWithLines, error);
    if (!output || !error->isEmpty())
        return std::nullopt;
    o.output = *output;
    return o;
}

int reportDashboard(cli::Invocation& inv) {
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
    const shell::CompanySettings& settings = inv.session.settings;

    options->request.today = inv.session.clock.today();
    const dashboard::DashboardStore store(data.company());
    const auto built = dashboard::buildDashboard(store, settings, options->request);
    if (!built) {
        inv.prompter.error(built.error().detail);
        return cli::kExitRefused;
    }
    const QString heading = inv.session.CurrentCompanyName + QStringLiteral(" 經營概況 ") +
                            dashboard::yearCaption(built->year, settings);
    cli::ReportForms forms;
    forms.csvRows = [&] { return dashboard::dashboardCsvRows(*built, settings); };
    forms.ownPages = [&](const cli::OutputTarget& target) {
        return target.kind == cli::OutputKind::Png
                   ? dashboard::ui::writeDashboardPng(*built, settings, heading, target.path)
                   : dashboard::ui::writeDashboardPdf(*built, settings, heading, target.path);
    };
    return cli::writeReport(inv, options->output.target, forms);
}

const cli::Registrar kReportDashboard{
    {QStringLiteral("report dashboard"),
     QStringLiteral("--year YYYY [--receivables G1,G2] [--payables G1,G2] ") +
         cli::outputSynopsis(cli::kChartsWithLines),
     QStringLiteral("the dashboard's charts (經營概況) of an accounting year, or their figures"),
     reportDashboard, cli::Needs::entry(cli::entry::kDashboard)}};

} // namespace
