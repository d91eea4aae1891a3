#pragma once
// incomestatement.h: the lines of an income statement and how they are assembled from the
// period's account rows.
//
// Rows arrive ordered by group code; they are grouped by class (first character of the group
// code) and by group. Each row's amount follows the sign rule of its group code:
//   "4", "71..."            credit - debit   (revenue, non-operating income)
//   "5", "6", "8", "72..."  debit - credit   (costs, expenses, income tax)
//   other "7..", "9" and up no value (blank, counted as 0)
// Budget rows carry the budget as stored. The statement keeps, per amount column, the figures
// R, C5, E6, T8 (class totals of 4, 5, 6, 8), S41, K51 (groups "41", "51"/"52"), N71, N72 (groups
// "71", "72"); several groups with the same two leading characters add up (the template's
// "411" sales and "417" returns both make S41), so a gross line after the last "51"/"52"
// group and the net income count every such group.
// Each group total is captioned with the group's name + "合計"; after the last "41" group of
// a run of them, the line 銷貨淨額 with S41.
// Derived lines: 銷貨毛利(損) S41 - K51 after every "51"/"52" group total, 營業毛利(損) R - C5
// after class 5, 營業淨利(損) R - C5 - E6 after class 6, 稅前淨利(損) R - C5 - E6 - N72 + N71
// after class 7, and at the end 稅後淨利(損) R - C5 - E6 - N72 + N71 - T8 (the net income).
// A class without rows prints nothing, so its derived line is missing as well.
//
// Percentages are amount / base * 100 with the revenue base of the column; with a base of 0
// they are blank, except on the derived lines of the comparative statement ("0.00").

#include <optional>
#include <vector>

#include <QMap>
#include <QString>

#include "core/money.h"
#include "statements/incomestatementstore.h"

namespace statements {

enum class LineKind {
    ClassHeading,
    GroupHeading,
    Detail,
    GroupTotal,
    GrossProfit, // 銷貨毛利(損)
    NetSales,    // 銷貨淨額
    ClassTotal,
    OperatingGross, // 營業毛利(損)
    OperatingNet,   // 營業淨利(損)
    PreTax,         // 稅前淨利(損)
    NetIncome,      // 稅後淨利(損)
};

enum class AmountColumn { None, Amount, SubTotal, Total }; // 金額 / 小計 / 合計

struct StatementLine {
    LineKind kind = LineKind::Detail;
    QString num_1, num_2;
    QString caption;   // account name, class or group name, total caption, derived caption
    QString groupCode; // group totals: the group's code
    AmountColumn column = AmountColumn::None;
    std::vector<std::optional<core::Money>> amount; // one per column
    std::vector<std::optional<double>> percent;     // blank when absent
    bool zeroPercentWhenNoBase = false;             // derived lines of the comparative statement

    bool isSalesCostGroupTotal() const; // a "51"/"52" group total
};

// One row as the statement assembles it: the class and group it belongs to and one amount
// per column (nullopt: no value; missing columns count as no value).
struct StatementRow {
    QString className;
    QString pname, num_0, num_1, num_2, cname;
    std::vector<std::optional<core::Money>> moneys;
};

// Columns: 1 for a single statement, 2 for a comparative one, one per department or project
// for the side-by-side statements.
struct StatementShape {
    int columns = 1;
};

struct IncomeStatement {
    StatementShape shape;
    std::vector<core::Money> base; // per column
    std::vector<StatementLine> lines;

    core::Money netIncome(int column = 0) const; // the 稅後淨利(損) line
};

// The amount of an actual row by the sign rule of its group code.
std::optional<core::Money> signedAmount(const QString& num_0, core::Money dmoney,
                                        core::Money cmoney);
// A row of the actual or budget store as a one-column statement row.
StatementRow statementRowOf(const IncomeRow& row, bool budget,
                            const QMap<QString, QString>& classCaptions);

// `base` holds the revenue base per column; missing columns have none.
IncomeStatement assembleStatement(const std::vector<StatementRow>& rows, StatementShape shape,
                                  std::vector<core::Money> base);

// "#0.00": always two decimals ("12.50", "-3.00", "0.00").
QString formatPercent(double percent);
// The printed percentage of a line's column: formatPercent, "0.00" or blank.
QString percentText(const StatementLine& line, int column);

} // namespace statements
