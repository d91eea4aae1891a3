#pragma once
// dashboardcharts.h: the five charts of the dashboard (經營概況) as Qt Charts, for the window
// and for the printed charts alike:
//   Income        bars per period: 營業收入, 成本費用, 本期淨利(損), this year beside last year
//   Cash          lines: the month-end balance of every cash and bank account
//   Receivables   lines: 應收帳款 and 應付帳款 at each month end, last year's dashed
//   TopExpenses   horizontal bars: the ten largest expense accounts of the year to date
//   CurrentMonth  horizontal bars: the current period against the same period last year,
//                 the change in percent in the category caption
// Titles and axes are in Traditional Chinese, periods in the company's date form, amounts
// with thousands separators on round scales that include zero (dashboard/chartscale.h).
// With hooks given, hovering a bar or point shows its exact figure and clicking it asks for
// the ledger of its accounts and period (the top expense accounts: the year to date).

#include <functional>

#include <QList>
#include <QString>

#include "dashboard/dashboard.h"

class QChart;

namespace shell {
struct CompanySettings;
}

namespace dashboard::ui {

enum class ChartKind { Income, Cash, Receivables, TopExpenses, CurrentMonth };

struct ChartHooks {
    std::function<void(const LedgerTarget&)> open; // a click
    std::function<void(const QString&)> tip;       // hovering: the text, empty when leaving
};

inline constexpr ChartKind kChartKinds[] = {ChartKind::Income, ChartKind::Cash,
                                            ChartKind::Receivables, ChartKind::TopExpenses,
                                            ChartKind::CurrentMonth};

// A new chart (owned by the caller; a QChartView takes it over).
QChart* makeChart(ChartKind kind, const Dashboard& d, const shell::CompanySettings& settings,
                  const ChartHooks& hooks = {});

} // namespace dashboard::ui
