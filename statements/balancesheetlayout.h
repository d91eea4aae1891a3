#pragma once
// balancesheetlayout.h: the printed single balance sheet (報告式) and its run from the
// figures to a laid-out document.
//
// Page header: company name and title "資產負債表-總帳科目" / "資產負債表-明細科目" (18 pt,
// centred), "終止月份：" with the report date, "(報告式)", "製表日期：" with the print date,
// "頁次：" with the page number, and the captions "科  目  名  稱", "金  額", "合  計",
// "總  計" between rules. Class break: the class name; footer name + " 合計" (or "合計") with
// the class total under "總  計" above a rule. Group break: the group name, indented;
// footer name + " 合計 " (or "合計") with the group total under "合  計". Detail: Num_1,
// Num_2, CName and the balance under "金  額" (blank when zero). Summary: the closing-total
// caption with the liabilities-and-equity total. Page footer: statementfooter.h.
//
// Paper (height x width): "A4" 297 x 210, "Letter" 279 x 216, "Mid" 139.5 x 216; any other
// answer the design page 279.4 x 215.9. Margins 6 top, 10 bottom, 6.35 left and right.

#include <QDate>
#include <QString>

#include "core/result.h"
#include "report/document.h"
#include "report/layout.h"
#include "report/signaturestore.h"
#include "shell/displaydates.h"

namespace statements {

struct BalanceSheet;

// What a printed statement shows besides its figures.
struct StatementPrint {
    QString companyName; // CurrentCompanyName
    QString userName;    // CurrentUserName, after the fifth caption
    report::SignatureBlock signature;
    int decimals = 0;
    QString reportDate;                 // the report date in the company's display form
    QDate printDate;                    // invalid: today
    shell::DateText printDateText = {}; // 製表日期 (shell::PrintDateText); none: yyyy/MM/dd
};

QString balanceSheetTitle(const BalanceSheet& sheet);
report::PageSetup balanceSheetPage(const QString& paper);
report::Layout balanceSheetLayout(const BalanceSheet& sheet, const QString& paper,
                                  const StatementPrint& print);
core::Result<report::Document> renderBalanceSheet(const BalanceSheet& sheet, const QString& paper,
                                                  const StatementPrint& print);

} // namespace statements
