#pragma once
// adminwindows.h: plugs the administration windows into the main window: the backup and
// restore window TfrmBackupTask for entries 23 and 26 (modal, page chosen by the entry), the
// company window TfrmComp (entry 0, docked), the parameter window TzfParam (entry 1, modal),
// the password window TfrmPswd (entry 4, modal), the user window TfrmUser (entry 5,
// docked) and the import window TzfParadoxImport 資料轉入 (entry 52, modal). Saving a system user
// or changing a password closes the main window, which ends the program. The main program calls
// this once after sign-in:
//     admin::registerAdminWindows(window, *services);

namespace shell {
class DataServices;
class TMainForm;
} // namespace shell

namespace admin {

// The references must outlive the main window's function windows.
void registerAdminWindows(shell::TMainForm& mainForm, shell::DataServices& services);

} // namespace admin
