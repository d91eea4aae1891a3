#pragma once
// balancesheetrun.h: what a run of the balance sheet window checks and says before anything
// is printed, and the build of either statement with its messages. The window and
// ledgora-cli both run through here.
//
// Single balance sheet ("單一資產負債表"), in this order:
//   decimals not 0..2               "金額小數位數必須為 0,1,2" (focus: decimals)
//   the month                       the display-date and fiscal checks of the common routines
//   "帳戶式"                         kAccountFormRefused, nothing else
//   a database failure while building "產生報表資料過程中, 發生錯誤!" (sub-account level) or
//                                   "產生報表資料過程式, 發生錯誤!" (general level), each
//                                   followed by "\r" and the engine's text
// Comparative balance sheet ("比較資產負債表"):
//   decimals not 0..2               "金額小數位數不得多於二位數或為負位數" (decimals reset to "0")
//   the month                       as above
//   no comparison option            "您所選擇報表條件不完全，請再次確認報表型態！"
//   an empty comparison month       kCompareMonthMissing; a bad one the display-date check
//   a column without entries        "無開帳日至" + that month's text + "相關資料可供列印！"
//   a database failure              the engine's text

#include <optional>

#include <QString>

#include "statements/balancesheet.h"
#include "statements/balancesheetcomparative.h"

namespace db {
class Database;
}

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace statements {

inline const QString kAccountFormRefused =
    QStringLiteral("帳戶式資產負債表尚未提供，請選擇報告式！");
inline const QString kCompareMonthMissing = QStringLiteral("請輸入起訖年度/月份(跨年度)！");

struct BalanceSheetRequest {
    bool comparative = false; // 報表種類 "比較資產負債表"
    bool reportForm = true;   // 報表格式 "報告式" (false: "帳戶式")
    bool acrossYears = false; // 比較方式 "跨年度實際額相比"
    BalanceSheetLevel level = BalanceSheetLevel::General;
    QString month;        // edDayS, display digits of a year and month
    QString compareMonth; // edCompareDay, the same form
    QString decimals = QStringLiteral("0");
};

// Which box a refused request points at.
enum class BalanceSheetField { None, Decimals, Month, CompareMonth };

struct BalanceSheetChecked {
    int decimals = 0;
    QString day2; // yyyymmdd, end of the month
    QString day1; // comparative: end of the comparison month
};

class BalanceSheetRun {
public:
    BalanceSheetRun(db::Database& company, const shell::SessionContext& session,
                    shell::Prompter& prompter)
        : m_company(company), m_session(session), m_prompter(prompter) {}

    // The checks of the request; nullopt after a refusal (the message has been shown and
    // *field names the box to focus).
    std::optional<BalanceSheetChecked> check(const BalanceSheetRequest& request,
                                             BalanceSheetField* field = nullptr);
    std::optional<BalanceSheet> single(const BalanceSheetRequest& request,
                                       const BalanceSheetChecked& checked);
    std::optional<ComparativeBalanceSheet> comparative(const BalanceSheetRequest& request,
                                                       const BalanceSheetChecked& checked);

private:
    std::optional<QString> monthEndOf(const QString& text);

    db::Database& m_company;
    const shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
};

} // namespace statements
