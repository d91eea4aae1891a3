#pragma once
// dashboardwindows.h: plugs the dashboard window (經營概況, entry 51) into the main window,
// and opens it after sign-in for a user with the statements right (PR) whose setting asks
// for it. A click on a chart opens the ledger window (entry 12, through the dispatcher and
// its rights check) on the figure's accounts and dates and runs it. The main program calls:
//     dashboard::ui::registerDashboardWindow(window, *services);
//     ... window shown ...
//     dashboard::ui::openDashboardAtSignIn(window, *services);

namespace shell {
class DataServices;
class TMainForm;
} // namespace shell

namespace dashboard::ui {

// The references must outlive the main window's function windows.
void registerDashboardWindow(shell::TMainForm& mainForm, shell::DataServices& services);
void openDashboardAtSignIn(shell::TMainForm& mainForm, shell::DataServices& services);

} // namespace dashboard::ui
