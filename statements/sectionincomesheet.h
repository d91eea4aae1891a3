#pragma once
// sectionincomesheet.h: the workbook of a department or project income statement: the printed
// lines with their amounts as numbers, a column group per department (project).
//
// Rows 1-4: company, title, period line, "製表日期：" + the print date; row 5 the captions
// (科目, 子目, 科目名稱, then per column group its name with 金額/小計/合計/佔營收百分比);
// then one row per printed line, each amount in the column of its position as a number
// formatted by the decimals, the percentage as the printed text; last the footnote.

#include "core/result.h"
#include "report/spreadsheet.h"
#include "statements/incomestatementrun.h"

namespace statements {

report::Spreadsheet sectionIncomeSheet(const IncomeStatementReport& report);

} // namespace statements
