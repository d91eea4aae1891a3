#pragma once
// voucherwindows.h: the voucher subsystem's windows in the main window: entry 8 (傳票登錄)
// opens the voucher window TfrmNOTE, docked, over the signed-in company's data services,
// with the chart of accounts' pickers (accounts/ui) behind its ellipsis buttons and 科目查詢
// and the print window TfrmNoteP behind 列印此筆傳票; entry 13 (傳票憑證) opens the batch
// print window TfrmNoteBook, docked.
//
//     vouchers::registerVoucherWindows(mainForm, *services);   // in main.cpp, after sign-in

#include "vouchers/ui/tfrmnote.h"

namespace shell {
class DataServices;
class TMainForm;
} // namespace shell

namespace vouchers {

inline constexpr int kVoucherEntry = 8;
inline constexpr int kVoucherBatchPrint = 13;

// The pickers of the chart of accounts over the company connection: TfrmSBJDW, TfrmDeptW,
// TfrmProjectW, each modal. `company` must outlive the pickers.
VoucherPickers accountPickers(db::Database& company, shell::Prompter& prompter);

// The references must outlive the main window.
void registerVoucherWindows(shell::TMainForm& mainForm, shell::DataServices& services);

} // namespace vouchers
