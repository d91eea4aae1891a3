#pragma once
// incomestatementprint.h: the six printed layouts of the income statement and the printed
// lines they show (also the rows of the CSV output, in print order).
//
// Single layouts (portrait): account number, sub-account ("000" at the general level), name,
// 金額 (details), 小計 (group totals, 銷貨毛利(損)), 合計 (class totals and the other derived
// lines), 佔營收/百分比 with a separate "%". Comparative layouts (landscape): the same three
// account columns, then 金額/小計/合計/百分比 once per period under the period headings.
// Only the detailed single actual layout leaves out the caption of a "51"/"52" group total
// (its gross line stands in its place).
// Page set-up by the paper choice, in mm (height x width; top/bottom, left and right 6.35):
//   single       A4 297 x 210 (6, 6.35 in the detailed actual layout / 10)
//                Letter 279 x 216 (0/5), Mid 139 x 215.9 (0/5)
//   comparative  A4 210 x 297 (6/10), Letter 216 x 279 (0/5), Mid 108 x 297 (0/5)
//   otherwise    Letter 279.4 x 215.9, every margin 6.35 (landscape for comparative layouts)

#include <array>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/result.h"
#include "report/document.h"
#include "report/layout.h"
#include "report/paperchoice.h"
#include "report/signaturestore.h"
#include "statements/incomestatementrun.h"

namespace statements {

// A statement line as printed: texts only.
struct PrintedLine {
    LineKind kind = LineKind::Detail;
    AmountColumn column = AmountColumn::None;
    QString num_1, num_2, caption;
    std::vector<QString> amount, percent; // one per column
};

std::vector<PrintedLine> printedLines(const IncomeStatementReport& report);

struct IncomeStatementPrintInputs {
    std::optional<report::PaperChoice> paper; // nullopt: the designed page
    report::SignatureBlock signature;         // captions 1-5, names 1-4
    QString userName;                         // printed beside the fifth caption
};

report::PageSetup incomeStatementPage(IncomeLayout layout,
                                      std::optional<report::PaperChoice> paper);
report::Layout incomeStatementLayout(const IncomeStatementReport& report,
                                     const IncomeStatementPrintInputs& inputs);
core::Result<report::Document> renderIncomeStatement(const IncomeStatementReport& report,
                                                     const IncomeStatementPrintInputs& inputs);

// The CSV rows: a heading row, then one row per printed line (kind, account, sub-account,
// caption, then amount and percentage per column in 金額/小計/合計 position).
QList<QStringList> incomeStatementCsvRows(const IncomeStatementReport& report);

} // namespace statements
