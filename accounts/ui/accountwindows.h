#pragma once
// accountwindows.h: plugs the chart of accounts' windows into the main window: the account
// window TfrmSUBJ for entry 6 (docked) and the account list TfrmSubList for entry 17 (a
// separate window). The main program calls this once after sign-in.

namespace shell {
class DataServices;
class TMainForm;
} // namespace shell

namespace accounts::ui {

// The references must outlive the main window's function windows.
void registerAccountWindows(shell::TMainForm& mainForm, shell::DataServices& services);

} // namespace accounts::ui
