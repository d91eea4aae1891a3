#pragma once
// voucherwindows.h: the voucher subsystem's windows in the main window: entry 8 (傳票登錄)
// opens the voucher window TfrmNOTE, docked, over the signed-in company's data services.
//
//     vouchers::registerVoucherWindows(mainForm, *services);   // in main.cpp, after sign-in
//
// The pickers (accounts/ui) are handed in when they exist; without them the ellipsis
// buttons and 科目查詢 do nothing.

#include "vouchers/ui/tfrmnote.h"

namespace shell {
class DataServices;
class TMainForm;
} // namespace shell

namespace vouchers {

inline constexpr int kVoucherEntry = 8;

// The references must outlive the main window.
void registerVoucherWindows(shell::TMainForm& mainForm, shell::DataServices& services,
                            VoucherPickers pickers = {});

} // namespace vouchers
