// reportcommand.cpp: "report test-page": the paper test page of report/testpage.h for a
// paper choice and margins, written to PDF or PNG without a screen; the same layout engine
// and painters serve every book and statement.
//   --paper A4|Letter|Mid (default A4: 210 x 297; Letter 216 x 279; Mid 216 x 139.5)
//   --margins TOP,BOTTOM,LEFT,RIGHT (mm, default 10,10,10,10)   --landscape
//   and the output options of reportoutput.h.

#include <QStringList>

#include "cli/command.h"
#include "cli/reportoutput.h"
#include "report/engine.h"
#include "report/paperchoice.h"
#include "report/testpage.h"

namespace {

std::optional<report::PageSetup> pageSetup(cli::ArgReader& reader, QString* error) {
    report::PageSetup page;
    const QString paper = reader.take(QStringLiteral("--paper")).value_or(QStringLiteral("A4"));
    const std::optional<report::PaperChoice> choice = report::paperChoiceFrom(paper);
    if (!choice || *choice == report::PaperChoice::Excel) {
        *error = QStringLiteral("--paper wants A4, Letter or Mid");
        return std::nullopt;
    }
    if (*choice == report::PaperChoice::Letter)
        page.paperWidthMm = 216, page.paperHeightMm = 279;
    if (*choice == report::PaperChoice::Mid)
        page.paperWidthMm = 216, page.paperHeightMm = 139.5;
    if (const auto margins = reader.take(QStringLiteral("--margins"))) {
        const QStringList parts = margins->split(u',');
        double values[4] = {};
        bool ok = parts.size() == 4;
        for (int i = 0; ok && i < 4; ++i)
            values[i] = parts[i].trimmed().toDouble(&ok);
        if (!ok || values[0] < 0 || values[1] < 0 || values[2] < 0 || values[3] < 0) {
            *error =
                QStringLiteral("--margins wants four numbers of at least 0: TOP,BOTTOM,LEFT,RIGHT");
            return std::nullopt;
        }
        page.topMm = values[0], page.bottomMm = values[1], page.leftMm = values[2],
        page.rightMm = values[3];
    }
    if (reader.takeFlag(QStringLiteral("--landscape")))
        page.orientation = report::Orientation::Landscape;
    return page;
}

int testPage(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    QString error;
    const std::optional<report::PageSetup> page = pageSetup(reader, &error);
    const std::optional<cli::ReportOutput> out =
        page ? cli::takeReportOutput(reader, &error) : std::nullopt;
    if (!reader.finish(inv, 0, error))
        return cli::kExitUsage;
    report::RenderOptions options;
    options.printDate = inv.session.clock.today();
    const report::Layout layout = report::testPageLayout(*page);
    report::GeneratedDataSource none({}, 0, [](qsizetype, QVariantList&) {});
    core::Result<report::Document> doc = report::render(layout, none, options);
    if (!doc) {
        inv.prompter.error(doc.error().detail);
        return cli::kExitRefused;
    }
    return cli::writeReportOutput(inv, *doc, *out);
}

const cli::Registrar kTestPage({QStringLiteral("report test-page"),
                                QStringLiteral("[--paper A4|Letter|Mid] [--margins T,B,L,R] "
                                               "[--landscape] (--pdf FILE | --png FILE [--page N] "
                                               "[--dpi N] | --printer NAME [--copies N])"),
                                QStringLiteral("paper and margin test page, as PDF or PNG"),
                                testPage, cli::Needs::noSignIn()});

} // namespace
