#pragma once
// periodwindows.h: plugs the period windows (結帳作業, 關帳作業, 系統資料清除) into the main
// window by their entry numbers. The main program calls this once after sign-in:
//     periods::registerPeriodWindows(window, *services);

namespace shell {
class DataServices;
class TMainForm;
} // namespace shell

namespace periods {

// The references must outlive the main window's function windows.
void registerPeriodWindows(shell::TMainForm& mainForm, shell::DataServices& services);

} // namespace periods
