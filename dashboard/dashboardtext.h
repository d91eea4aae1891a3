#pragma once
// dashboardtext.h: how the dashboard writes its periods and figures: the year and month in
// the company's date form (Fdate: Republic-era or Gregorian year, the month where the form
// puts it), amounts with thousands separators, and the CSV of every figure behind the charts.
//
//   yearCaption      "115年度" (era forms 1-3) / "2026年度" (Gregorian forms 4-6)
//   periodCaption    "115/03" (forms 1, 4 with their year), "03/115" (forms 2, 3, 5, 6)
//   CSV columns      圖表, 數列, 會計年度, 期間, 年月, 金額, 增減%: one row per series and
//                    period (the top expense accounts: one row each for periods "01".. the
//                    current one; the current month: this year's and last year's row, the
//                    change on this year's). Amounts are plain numbers (up to four decimals)
//                    for a spreadsheet to read.

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "core/money.h"

namespace shell {
struct CompanySettings;
}

namespace dashboard {

struct Dashboard;
struct Period;

QString yearCaption(int year, const shell::CompanySettings& settings);
QString periodCaption(const Period& period, const shell::CompanySettings& settings);
// Whole amounts with thousands separators: the charts' labels.
QString amountCaption(core::Money amount);
// The exact amount with thousands separators: tooltips.
QString exactAmount(core::Money amount);
// "+12.3%" / "-4.0%"; empty without a change.
QString changeCaption(const std::optional<double>& percent);

// The chart titles, shared by the window and the printed charts.
namespace title {
QString income(int year, const shell::CompanySettings& settings);
QString cash(int year, const shell::CompanySettings& settings);
QString receivables(int year, const shell::CompanySettings& settings);
QString topExpenses(const Dashboard& d, const shell::CompanySettings& settings);
QString currentMonth(const Dashboard& d, const shell::CompanySettings& settings);
} // namespace title

QList<QStringList> dashboardCsvRows(const Dashboard& d, const shell::CompanySettings& settings);

} // namespace dashboard
