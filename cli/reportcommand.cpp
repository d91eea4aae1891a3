// reportcommand.cpp: "report test-page": the paper test page of report/testpage.h for a
// paper choice and margins, written to PDF or PNG without a screen; the same layout engine
// and painters serve every book and statement.
//   --paper A4|Letter|Mid (default A4: 210 x 297; Letter 216 x 279; Mid 216 x 139.5)
//   --margins TOP,BOTTOM,LEFT,RIGHT (mm, default 10,10,10,10)   --landscape
//   and the output options of cli/outputoptions.h: --out FILE.pdf|.png (or --pdf FILE,
//   --png FILE) or --printer NAME.

#include <QStringList>

#include "cli/bookoptions.h"
#include "cli/command.h"
#include "cli/outputoptions.h"
#include "cli/reportwriter.h"
#include "report/engine.h"
#include "report/paperchoice.h"
#include "report/testpage.h"

namespace {

report::PageSetup pageSetup(cli::ArgReader& reader, report::PaperChoice paper, QString* error) {
    report::PageSetup page;
    if (paper == report::PaperChoice::Letter)
        page.paperWidthMm = 216, page.paperHeightMm = 279;
    if (paper == report::PaperChoice::Mid)
        page.paperWidthMm = 216, page.paperHeightMm = 139.5;
    const books::BookMargins margins = cli::takeMargins(reader, {10, 10, 10, 10}, error);
    page.topMm = margins.top, page.bottomMm = margins.bottom, page.leftMm = margins.left,
    page.rightMm = margins.right;
    if (reader.takeFlag(QStringLiteral("--landscape")))
        page.orientation = report::Orientation::Landscape;
    return page;
}

int testPage(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    QString error;
    const auto output = cli::takeOutputOptions(reader, cli::kPagesOnly, &error);
    const report::PageSetup page = pageSetup(
        reader, output ? output->paper.value_or(report::PaperChoice::A4) : report::PaperChoice::A4,
        &error);
    if (!reader.finish(inv, 0, error))
        return cli::kExitUsage;
    cli::ReportForms forms;
    forms.document = [&] {
        report::RenderOptions options;
        options.printDate = inv.session.clock.today();
        report::GeneratedDataSource none({}, 0, [](qsizetype, QVariantList&) {});
        return report::render(report::testPageLayout(page), none, options);
    };
    return cli::writeReport(inv, output->target, forms);
}

const cli::Registrar kTestPage(
    {QStringLiteral("report test-page"),
     QStringLiteral("[--margins T,B,L,R] [--landscape] ") + cli::outputSynopsis(cli::kPagesOnly) +
         QStringLiteral(" (--pdf FILE or --png FILE: --out written as PDF or PNG)"),
     QStringLiteral("paper and margin test page, as PDF or PNG"), testPage,
     cli::Needs::noSignIn()});

} // namespace
