// statementwindows.cpp: registration of the windows of the financial statements (income statement,
// balance sheet) with the main window. Invariant: (1) every window works on the data services'
// company connection, session and prompter.

#include "statements/ui/statementwindows.h"

#include "shell/dataservices.h"
#include "shell/ui/tmainform.h"
#include "statements/ui/tfrmbe.h"
#include "statements/ui/tfrmie.h"
#include "statements/ui/tfrmsectionie.h"

namespace statements {

void registerStatementWindows(shell::TMainForm& mainForm, shell::DataServices& services) {
    // One line per window, in entry order:
    //     mainForm.registerFunction(kEntry, [&services](QWidget* parent) -> QWidget* {...});
    mainForm.registerFunction(18, [&services](QWidget* parent) -> QWidget* {
        return new TfrmIE(services.company(), services.session(), services.prompter(), parent);
    });
    mainForm.registerFunction(19, [&services](QWidget* parent) -> QWidget* {
        return new ui::TfrmBE(services.company(), services.session(), services.prompter(), parent);
    });
    mainForm.registerFunction(20, [&services](QWidget* parent) -> QWidget* {
        return new TfrmSectionIE(SectionKind::Department, services.company(), services.session(),
                                 services.prompter(), parent);
    });
    mainForm.registerFunction(21, [&services](QWidget* parent) -> QWidget* {
        return new TfrmSectionIE(SectionKind::Project, services.company(), services.session(),
                                 services.prompter(), parent);
    });
}

} // namespace statements
