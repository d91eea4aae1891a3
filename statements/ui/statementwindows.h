#pragma once
// statementwindows.h: plugs the windows of the financial statements (income statement, balance
// sheet) into the main window by their entry numbers. The main program calls this once after
// sign-in:
//     statements::registerStatementWindows(window, *services);

namespace shell {
class DataServices;
class TMainForm;
} // namespace shell

namespace statements {

// The references must outlive the main window's function windows.
void registerStatementWindows(shell::TMainForm& mainForm, shell::DataServices& services);

} // namespace statements
