#pragma once
// bookwindows.h: plugs the windows of the books (journal, ledgers, cash book, daily summary, trial
// balance) into the main window by their entry numbers. The main program calls this once after
// sign-in:
//     books::registerBookWindows(window, *services);

namespace shell {
class DataServices;
class TMainForm;
} // namespace shell

namespace books {

// The references must outlive the main window's function windows.
void registerBookWindows(shell::TMainForm& mainForm, shell::DataServices& services);

} // namespace books
