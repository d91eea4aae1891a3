#pragma once
// balancesheetcomparativelayout.h: the printed comparative balance sheet, landscape, at
// general-ledger ("比較式資產負債表-總帳科目") or sub-account level ("比較式資產負債表-明細科目").
//
// Page header: company name and title (18 pt), "頁數:" and "製表日期:", two column groups
// "去  年  度  實  際  額" (the comparison month) and "本  年  度  實  際  額" (the chosen
// month), each with "期間" (general) or "列印期間" (sub-account) + "開帳日" + "至" + the
// month's text, and the captions "科目名稱", "金      額 ", "合      計 ", "總      計 ".
// Class break: a shaded bar with the class name; footer name + "總計" with both class totals.
// Group break: the group name sized to its field (width / Big5 bytes x 1.4, 6 to 12 pt, 10 pt
// when empty); footer name + "合計" with both group totals. Detail: num_1, the sub-account
// ("000" at general level), the name and both balances (blank where the line has none).
// Summary: "負債及股東權益總計" with both totals of the lines outside class "1".
//
// Paper (height x width; margins top, bottom, left, right): "A4" 210 x 297, 6/10/6.35/6.35;
// "Letter" 216 x 279, 0/5/6.35/6.35; "Mid" 139 x 215.9, 0/5/6.35/6.35; any other answer as A4.
// The columns share the printable width, so every paper holds the whole statement.

#include <QString>

#include "core/result.h"
#include "report/document.h"
#include "report/layout.h"
#include "statements/balancesheetlayout.h"

namespace statements {

struct ComparativeBalanceSheet;

struct ComparativePrint {
    StatementPrint statement;
    QString compareMonthText; // edCompareDay as typed
    QString monthText;        // edDayS as typed
};

QString comparativeTitle(const ComparativeBalanceSheet& sheet);
report::PageSetup comparativePage(const QString& paper);
report::Layout comparativeLayout(const ComparativeBalanceSheet& sheet, const QString& paper,
                                 const ComparativePrint& print);
core::Result<report::Document> renderComparative(const ComparativeBalanceSheet& sheet,
                                                 const QString& paper,
                                                 const ComparativePrint& print);

} // namespace statements
