// budgetwindows.cpp: registration of the budget windows (see budgetwindows.h).

#include "budgets/ui/budgetwindows.h"

#include "budgets/ui/tfrmbudget.h"
#include "budgets/ui/tfrmbudgetreport.h"
#include "shell/dataservices.h"
#include "shell/ui/tmainform.h"

namespace budgets {

namespace {

// These are the function numbers under which the main window opens the budget window (7) and the
// yearly budget report (41).
constexpr int kBudgetEntry = 7;
constexpr int kBudgetReportEntry = 41;

} // namespace

// Both factories capture `services` by reference, so the services must outlive the main window's
// registrations; each call builds a new window under the given parent.
void registerBudgetWindows(shell::TMainForm& mainForm, shell::DataServices& services) {
    mainForm.registerFunction(kBudgetEntry, [&services](QWidget* parent) -> QWidget* {
        return new ui::TfrmBudget(services.company(), services.session(), services.prompter(),
                                  parent);
    });
    mainForm.registerFunction(kBudgetReportEntry, [&services](QWidget* parent) -> QWidget* {
        return new ui::TfrmBudgetReport(services.company(), services.session(), services.prompter(),
                                        parent);
    });
}

} // namespace budgets
