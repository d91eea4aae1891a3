// dashboardwindows.cpp: registration of the dashboard window, its opening after sign-in and
// the ledger a click opens. Invariants:
//   (1) The ledger opens through the dispatcher, so a user without its right gets its refusal.
//   (2) The ledger's inputs are set as a user would type them (display dates, the kind, the
//       account range) and then it runs, as 確定 would.

#include "dashboard/ui/dashboardwindows.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>

#include "books/ui/tfrmledger.h"
#include "dashboard/ui/tfrmdashboard.h"
#include "shell/dataservices.h"
#include "shell/dispatcher.h"
#include "shell/displaydates.h"
#include "shell/sessioncontext.h"
#include "shell/ui/tmainform.h"

namespace dashboard::ui {

namespace {

constexpr int kDashboard = 51;
constexpr int kLedger = 12;

void openLedger(shell::TMainForm& mainForm, shell::SessionContext& session,
                const LedgerTarget& target) {
    if (mainForm.dispatch(kLedger) != shell::Outcome::Acted) // (1)
        return;
    auto* ledger = qobject_cast<books::ui::TfrmLedger*>(mainForm.functionWindow(kLedger));
    if (!ledger)
        return;
    // (2)
    ledger->edDayS()->setText(shell::StoredToDisplayDate(target.fromDate, session));
    ledger->edDayE()->setText(shell::StoredToDisplayDate(target.toDate, session));
    if (QAbstractButton* kind = ledger->edReport()->button(int(target.accounts.ledger)))
        kind->setChecked(true);
    ledger->edNum1a()->setText(target.accounts.from1);
    ledger->edNum1b()->setText(target.accounts.to1);
    ledger->edNum2a()->setText(target.accounts.from2);
    ledger->edNum2b()->setText(target.accounts.to2);
    ledger->run();
}

} // namespace

void registerDashboardWindow(shell::TMainForm& mainForm, shell::DataServices& services) {
    mainForm.registerFunction(kDashboard, [&mainForm, &services](QWidget* parent) -> QWidget* {
        auto* window =
            new TfrmDashboard(services.company(), services.session(), services.prompter(), parent);
        window->setLedgerHook([&mainForm, &services](const LedgerTarget& target) {
            openLedger(mainForm, services.session(), target);
        });
        return window;
    });
}

void openDashboardAtSignIn(shell::TMainForm& mainForm, shell::DataServices& services) {
    const std::optional<shell::Rights>& rights = services.rights();
    if (!rights || !rights->has(shell::Right::PR))
        return;
    if (!TfrmDashboard::opensAtSignIn(services.session().CurrentUserId))
        return;
    mainForm.dispatch(kDashboard);
}

} // namespace dashboard::ui
