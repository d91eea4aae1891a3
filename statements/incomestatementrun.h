#pragma once
// incomestatementrun.h: one run of the income statement screen: the checks, the period
// parameters, the choice of statement by the screen's options, and the statement itself with
// everything its layouts print. Messages go through the prompter.
//
// Statements by option (any other combination produces nothing):
//   single, actual    -> balances of the period            (layouts IE detail, IE2 general)
//   single, budget    -> budgets of the period             (BU, BU2)
//   comparative 0     -> balances, period 1 vs period 2    (IETemp detail, IETemp2 general)
//   comparative 1     -> budgets, period 1 vs period 2
//   comparative 2     -> balances vs budgets of period 1
// Each month of a period is turned into fiscal year and period (ToAccountingPeriod) and the
// rows of fiscal "yyyymm" from start to end are read.
// The comparative statement merges its two passes in memory by group class, group, account
// and sub-account (in that key order); a key met twice in one pass adds up.
//
// Department and project statements are single actual statements over the figures of one
// department (AcDEPT) or one project (its ledger entries), with the same captions, figures and
// percent bases (each column's base is its own revenue); with no code given, every department
// (project) with figures in the period gets a column of its own, side by side, merged as the
// comparative passes are. Lines without a department (project) are in no column, and a cash
// voucher's cash entry carries none: the footnote says so.

#include <array>
#include <optional>

#include <QString>
#include <QStringList>

#include "statements/incomestatement.h"
#include "statements/incomestatementstore.h"

namespace shell {
struct SessionContext;
class Prompter;
} // namespace shell

namespace statements {

enum class StatementKind { Single, Comparative };
enum class StatementContent { Actual, Budget };
enum class IncomeLayout { IE, IE2, BU, BU2, IETemp, IETemp2, Sections, Sections2 };
enum class SectionKind { None, Department, Project };

struct IncomeStatementRequest {
    StatementKind kind = StatementKind::Single;
    StatementContent content = StatementContent::Actual; // single statements
    int compareOption = -1; // comparative: 0 actual/actual, 1 budget/budget, 2 actual/budget
    AccountLevel level = AccountLevel::General;
    QString start, end, start2, end2; // calendar "yyyymm" of the two periods
    // The periods as the user typed them, for the messages that quote them.
    QString startText, endText, start2Text, end2Text;
    QString decimals = QStringLiteral("0");
    // Department and project statements: whose, and which one (empty: every one side by side).
    SectionKind section = SectionKind::None;
    QString sectionCode;
};

// Where the screen puts the focus after a refusal.
enum class RunFocus { None, Start, Start2, Decimals, Section };

struct IncomeStatementReport {
    IncomeLayout layout = IncomeLayout::IE;
    QString title;
    IncomeStatement statement;
    int decimals = 0;
    QString companyName, printDate;
    QString periodLine, periodLine2; // "列印期間..." (the second for comparative statements)
    QStringList headings; // column groups: the comparative periods, the departments/projects
    QString footnote;     // department and project statements: what their figures leave out
    AccountLevel level = AccountLevel::General;
    PeriodRange period;        // fiscal range of the first period
    QString firstDay, lastDay; // display texts of the first period's ends

    bool comparative() const { return statement.shape.columns > 1; }
    bool exportable() const {
        return section == SectionKind::None &&
               (layout == IncomeLayout::IE || layout == IncomeLayout::IE2);
    }
    SectionKind section = SectionKind::None;
};

struct IncomeStatementOutcome {
    std::optional<IncomeStatementReport> report;
    RunFocus focus = RunFocus::None;
};

// The decimals of a run: 0..2, or "金額小數位數不得多於二位數或為負位數".
std::optional<int> decimalsOfRun(const QString& text, shell::Prompter& prompter);
// Leaving the decimals edit: "請輸入數值 0、1、2" for no number, "必須是 0、1、2" outside 0..2.
bool checkDecimalsEdit(const QString& text, shell::Prompter& prompter);

// Runs the statement. It writes nothing of the session: the report carries its own decimals,
// and the window resets WorkDate once a run got past its decimals and first period.
IncomeStatementOutcome runIncomeStatement(db::Database& company,
                                          const shell::SessionContext& session,
                                          shell::Prompter& prompter,
                                          const IncomeStatementRequest& request);

QString layoutTitle(IncomeLayout layout);
// "部門損益分析-總帳科目", "專案損益分析-明細科目", ...
QString sectionTitle(SectionKind section, AccountLevel level);
// The footnote of a department or project statement.
QString sectionFootnote(SectionKind section);

} // namespace statements
