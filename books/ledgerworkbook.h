#pragma once
// ledgerworkbook.h: the spreadsheet export of the three ledgers ("轉 Excel檔"): one sheet named
// after the title, rows 1 to 5 merged across the columns (A:F, the detail ledger A:H):
// company (16 pt), title (14 pt), "列印期間： start 至 end", "會計科目： " + the range
// (ledgerRangeText) (12 pt, centred) and "製表日期：yyyy/mm/dd" (12 pt, left); page footer "第 &P
// 頁".
//   General:       heading row 6 (ruled above and below); from row 7 one row per general
//                  account with entries ("num_1 000", name, opening, debits, credits,
//                  balance); then "合    計" with the debit and credit totals in D and E.
//   GeneralDetail: from row 7, one block per general account of the range, an empty row
//                  between blocks: the merged row "會計科目： num_1 000    科目名稱： name",
//                  the heading row, the account's detail lines and "合    計" with the four
//                  sums (zeros for a general account without lines).
//   Detail:        from row 6, one block per account of the range, an empty row between:
//                  "會計科目： num_1 num_2" (A:C merged) and "科目名稱： name" (D:F merged),
//                  the heading row, then the account's lines (empty amounts written as 0).
// Columns: general ledgers A 10, B 30 text, C:F 12 in the amount format, right-aligned; detail
// ledger A 10, B 10, C 6, D 20, E 8 text, F:H 12 in the amount format, right-aligned.
// The file: report/spreadsheet.h (documentsPathFor, messages).

#include <QDate>
#include <QString>

#include "books/ledger.h"
#include "report/spreadsheet.h"

namespace shell {
struct SessionContext;
}

namespace books {

report::Spreadsheet ledgerWorkbook(const Ledger& ledger, int decimals, const QString& companyName,
                                   const shell::SessionContext& session, QDate today);

} // namespace books
