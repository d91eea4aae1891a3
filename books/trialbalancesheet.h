#pragma once
// trialbalancesheet.h: the trial balance as a workbook (the paper dialog's "Excel" answer):
//   sheet and title "試算表(調整前後)" or "試算表(結帳後)" by the kind;
//   A1:D1 merged: the company, 16 pt, centred; A2:D2: the title, 14 pt, centred;
//   A3:D3: "列印期間： " + the first day of the start month + " 至 " + the last day of the end
//     month (display form without separators), 12 pt, centred;
//   A4: "製表日期：" + today as yyyy/mm/dd, 12 pt;
//   columns A (16) and B (30) text "@", left; C and D (12) right, "#,###", "#,##0.0" or
//     "#,##0.00" by the decimals; page footer "第 &P 頁";
//   row 5 the heads "會計科目", "科目名稱", "借方金額", "貸方金額", ruled above and below; from
//     row 6 one row per account: num_1 and num_2 run together, the name, the two sides as
//     numbers (an empty side 0); for an adjusted book over a closed period "12",
//     "含結帳本期損益" with the closing's profit in the column that balances the book; then
//     "合    計" with the two totals (the closing's line included), ruled above.
// saveTrialBalanceSheet() writes it to <documents>/<title>.xlsx and tells the user.

#include <QDate>
#include <QString>

#include "core/result.h"
#include "report/spreadsheet.h"

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace books {

struct TrialBalance;

QString trialBalanceTitle(const TrialBalance& book);

report::Spreadsheet trialBalanceSheet(const TrialBalance& book, int decimals,
                                      const shell::SessionContext& session, QDate today);

// Saves to `path`, or to the documents folder when `path` is empty; shows "資料已轉到 " +
// path + " 檔", or "無法開啟excel 檔!!" with the error. The path written, or the error.
core::Result<QString> saveTrialBalanceSheet(const TrialBalance& book, int decimals,
                                            const shell::SessionContext& session,
                                            shell::Prompter& prompter, const QString& path = {});

} // namespace books
