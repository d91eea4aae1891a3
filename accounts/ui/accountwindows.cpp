// accountwindows.cpp: the factories of the chart of accounts' function windows.
// Invariant: (1) the account window reaches the stock system only through the data services'
// external link, connected on first use.

#include "accounts/ui/accountwindows.h"

#include "accounts/ui/tfrmsublist.h"
#include "accounts/ui/tfrmsubj.h"
#include "shell/dataservices.h"
#include "shell/externallink.h"
#include "shell/ui/tmainform.h"

namespace accounts::ui {

namespace {

constexpr int kAccountWindowEntry = 6;
constexpr int kAccountListEntry = 17;

} // namespace

void registerAccountWindows(shell::TMainForm& mainForm, shell::DataServices& services) {
    mainForm.registerFunction(kAccountWindowEntry, [&services](QWidget* parent) -> QWidget* {
        return new TfrmSUBJ(
            services.company(), services.session(), services.prompter(),
            [&services] { return services.external().connection(); }, parent);
    });
    mainForm.registerFunction(kAccountListEntry, [&services](QWidget* parent) -> QWidget* {
        return new TfrmSubList(services.company(), services.session(), services.prompter(), parent);
    });
}

} // namespace accounts::ui
