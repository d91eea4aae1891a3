#pragma once
// balancesheetexport.h: the balance sheets outside the printed page: the spreadsheet of the
// single balance sheet and the printed rows of either statement, in print order, for CSV.
//
// Spreadsheet (sheet "資產負債表-總帳科目(報告式)" or "資產負債表-明細科目(報告式)"):
//   1  company name, A1:D1 merged, 16 pt
//   2  the sheet name, A2:D2 merged, 14 pt, centred
//   3  "終止月份： 至 " + report date + " 止", A3:D3 merged, 12 pt, centred
//   4  "製表日期：" + today as yyyy/mm/dd, 12 pt
//   5  "科目名稱", "金    額", "合    計", "總    計", thin rules above and below
//   then per class its name; per group "    " + name, its lines "        " + Num_1 + "  " +
//   Num_2 + "  " + CName with the balance in B, "    " + name + " 合計" with the group total
//   in C; the class name + " 合計" with the class total in D; last "負債 及 業主權益 總計"
//   with classes "2" and "3" in D.
//   Column A 40 wide, left; B to D 12 wide, right, "#,###" / "#,##0.0" / "#,##0.00"; page
//   centred vertically, footer "第 &P 頁".

#include <QDate>
#include <QList>
#include <QStringList>

#include "report/spreadsheet.h"

namespace statements {

struct BalanceSheet;
struct ComparativeBalanceSheet;
struct ComparativePrint;
struct StatementPrint;

QString balanceSheetSheetName(const BalanceSheet& sheet);
report::Spreadsheet balanceSheetSpreadsheet(const BalanceSheet& sheet, const StatementPrint& print,
                                            const QDate& today);

// Caption, 金額, 合計, 總計 per printed row; amounts as plain numbers at `decimals` places.
QList<QStringList> balanceSheetCsvRows(const BalanceSheet& sheet, int decimals);
// Caption, then 金額, 合計, 總計 of the comparison month and of the chosen month, each heading
// led by its month as the printed columns are ("9803 金額"); amounts at print.statement.decimals.
QList<QStringList> comparativeCsvRows(const ComparativeBalanceSheet& sheet,
                                      const ComparativePrint& print);

} // namespace statements
