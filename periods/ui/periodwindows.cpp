// periodwindows.cpp: registration of the period windows with the main window.
// Invariants: (1) every window works on the data services' company connection, session and
// prompter; (2) the closing takes its net income from the income statement
// (periods/netincomesource.h); (3) data deletion reaches the external database through the
// services' link (nothing is connected unless the engine configuration names it).

#include "periods/ui/periodwindows.h"

#include "periods/netincomesource.h"
#include "periods/ui/tfrmclosing.h"
#include "periods/ui/tfrmdelete.h"
#include "periods/ui/tfrmending.h"
#include "shell/dataservices.h"
#include "shell/externallink.h"
#include "shell/ui/tmainform.h"

namespace periods {

namespace {

constexpr int kClosing = 9;
constexpr int kLock = 10;
constexpr int kDeletion = 30;

} // namespace

void registerPeriodWindows(shell::TMainForm& mainForm, shell::DataServices& services) {
    mainForm.registerFunction(kClosing, [&services](QWidget* parent) -> QWidget* {
        return new ui::Tfrmclosing(services.company(), services.session(), services.prompter(),
                                   incomeStatementNetIncome(services.company()), parent); // (2)
    });
    mainForm.registerFunction(kLock, [&services](QWidget* parent) -> QWidget* {
        return new ui::TfrmEnding(services.company(), services.session(), services.prompter(),
                                  parent);
    });
    mainForm.registerFunction(kDeletion, [&services](QWidget* parent) -> QWidget* {
        return new ui::TfrmDelete(
            services.company(), services.session(), services.prompter(),
            [&services] { return services.external().connection(); }, parent); // (3)
    });
}

} // namespace periods
