#pragma once
// incomestatementsheet.h: the workbook of the single actual income statement.
//
// Rows 1-5: company (A1:E1 merged, 16 pt), title (A2:E2, 14 pt, centred), "列印期間： " +
// first day + " 至 " + last day (A3:E3, 12 pt, centred), "製表日期：" + yyyy/mm/dd (12 pt),
// the column captions framed above and below. Then per account class from "4" up: the class
// name; per group with movements its name, its account lines (A "        num_1-num_2  name",
// B the amount, E its percentage) and its total (C; A "    " + the group's name + "合計");
// the class total (D, by the account numbers of the class) and after classes 5, 6
// and 7 the lines 營業毛利(損), 營業淨利(損), 稅前淨利(損); finally 稅後淨利(損).
// Amounts follow the sign rule of the group code (incomestatement.h); other "7" groups leave
// B, C and E empty. Percentages are texts "#,###.##" + " %" of amount / base * 100, with base
// |credit - debit| of the class-4 accounts, or 1 when that is 0.
// Column widths A 36, B-D 12 (number format by the decimals), E 10; footer "第 &P 頁".

#include "core/result.h"
#include "report/spreadsheet.h"
#include "statements/incomestatementrun.h"

namespace statements {

core::Result<report::Spreadsheet> incomeStatementSheet(db::Database& company,
                                                       const IncomeStatementReport& report,
                                                       const QString& today);

// "#,###.##" followed by " %": 0 gives " %", 1234.567 gives "1,234.57 %".
QString sheetPercentText(double percent);

} // namespace statements
