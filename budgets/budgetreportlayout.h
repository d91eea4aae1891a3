#pragma once
// budgetreportlayout.h: the printed annual budget report ( 年 度 預 算 表 ), landscape, in
// millimetres, its CSV rows and its workbook, all from printedRows() (budgetreport.h).
//
// Page header: the company (14 pt, centred), " 年 度 預 算 表 " with "(全公司)" or "(各部門)"
// (14 pt), "會計年度 <year>", "製表日期 : " with the print date, the page description, and the
// framed heading row "科目代號", "科目名稱", "項目", "01" .. "12", "全年".
// Detail (framed, 8 pt amounts): the account and its name on the "預算" row only, the item,
// the thirteen amounts rounded to the chosen decimals with thousands separators (0 prints
// "0"). By department a group header "部門 D01 業務部" starts each department on its
// page. "合計" rows are bold. Page footer: the five signature pairs (caption 5 with the
// signed-in user).
// CSV: the heading then one line per printed row, the group first ("部門" column).
// Workbook: sheet "年度預算表", A1 the company, A2 the title, A3 the year, A4 the print date,
// row 5 the heading, then one row per printed row with numbers.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/result.h"
#include "report/document.h"
#include "report/signaturestore.h"
#include "report/spreadsheet.h"
#include "shell/displaydates.h"

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace budgets {

struct BudgetReport;

struct BudgetReportNames {
    QString companyName;
    QString userName;
    int decimals = 0;
    report::SignatureBlock signature;
    shell::DateText printDateText = {};
};

QString budgetReportTitle(const BudgetReport& report);

core::Result<report::Document> renderBudgetReport(const BudgetReport& report, const QString& paper,
                                                  const BudgetReportNames& names,
                                                  QDate printDate = {});

QList<QStringList> budgetReportCsvRows(const BudgetReport& report, int decimals);

report::Spreadsheet budgetReportSheet(const BudgetReport& report, const BudgetReportNames& names,
                                      QDate today);

// Saves the workbook to <documents>/<title>.xlsx (the paper dialog's "Excel" answer) and says
// "資料已轉到 " + path + " 檔", or "無法開啟excel 檔!!" with the error.
core::Result<QString> saveBudgetReportSheet(const BudgetReport& report,
                                            const BudgetReportNames& names,
                                            const shell::SessionContext& session,
                                            shell::Prompter& prompter);

} // namespace budgets
