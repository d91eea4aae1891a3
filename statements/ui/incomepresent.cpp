// incomepresent.cpp: see the header.

#include "statements/ui/incomepresent.h"

#include "report/ui/previewwindow.h"
#include "report/ui/tfrmpapersize.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"
#include "shell/ui/waitcursor.h"
#include "statements/incomestatementprint.h"

namespace statements {

void presentIncomeStatement(const IncomeStatementReport& statement,
                            const report::SignatureBlock& signature, shell::SessionContext& session,
                            shell::Prompter& prompter, QWidget* parent, const SheetMaker& sheet) {
    // A non-empty sheet maker selects the TfrmPaperSize1 dialog, otherwise TfrmPaperSize is used.
    // Any answer that paperChoiceFrom can't map ends the call with nothing shown.
    const QString answer =
        sheet ? report::TfrmPaperSize1::ask(parent) : report::TfrmPaperSize::ask(parent);
    const std::optional<report::PaperChoice> paper = report::paperChoiceFrom(answer);
    if (!paper)
        return;
    if (*paper == report::PaperChoice::Excel) {
        shell::WaitCursor busy;
        auto made = sheet();
        auto path = report::documentsPathFor(statement.title);
        // The workbook's error takes precedence over the path's error. The save runs only when
        // both the workbook and the path exist, and its failure or the saved path is then
        // reported.
        core::Status saved = !made   ? core::Status(made.error())
                             : !path ? core::Status(path.error())
                                     : made->save(*path);
        if (!saved)
            prompter.warning(report::spreadsheetFailureMessage(saved.error()));
        else
            prompter.information(report::spreadsheetSavedMessage(*path));
        return;
    }
    const IncomeStatementPrintInputs inputs{paper, signature, session.CurrentUserName};
    // The Result is seeded with a placeholder error so it can be declared outside the wait-cursor
    // scope. The render replaces it, and the cursor is restored before any error prompt or
    // preview.
    core::Result<report::Document> doc = core::makeError(core::ErrorCode::Failed, {});
    {
        shell::WaitCursor busy;
        doc = renderIncomeStatement(statement, inputs);
    }
    if (!doc) {
        prompter.error(doc.error().detail);
        return;
    }
    report::PreviewWindow::preview(*doc, report::ZoomMode::PageWidth, prompter, parent);
}

} // namespace statements
