#pragma once
// dashboard.h: the figures of the dashboard (經營概況) of one accounting year, with last year
// beside it, computed from the month rows (dashboardstore.h) alone.
//
//   periods        the twelve periods of the year: with Year 2 the month rows are keyed by
//                  accounting year and period "01".."12"; otherwise by calendar year and
//                  month, twelve months from StartM (shell/accountingperiods.h)
//   revenue        Σ credit − Σ debit of the accounts whose number begins with "4": the
//                  income statement's revenue base
//   net income     the income statement's "稅後淨利(損)": R − C5 − E6 − N72 + N71 − T8, classes
//                  and groups by the account's group code (statements/incomestatement.h)
//   expenses       revenue − net income: costs, expenses and income tax of classes 5 to 8, net
//                  of non-operating income, so that the bars of a period add up
//   balances       at each period end, as the balance sheet shows them: debit − credit for an
//                  account number beginning with "1", credit − debit otherwise; from the "00"
//                  rows of the latest closing on or before the period (a reset), or from the
//                  first month row when no closing was ever made
//   cash           the parameters' cash accounts (Dnum1/Dnum2, Cnum1/Cnum2), then every other
//                  sub-account (not "000") of their groups: the bank accounts
//   receivables,   the accounts of the groups named "應收帳款" and "應付帳款" in AcSBJH (114 and
//   payables       214 when no group has the name), or of the groups the request marks
//   top expenses   the ten general accounts of classes 5, 6 and group 72.. with the largest
//                  debit − credit over periods 01 up to the current period; positive ones only
//   current month  revenue, expenses, net income, cash and bank, receivables and payables of
//                  the current period against the same period last year, with the change in
//                  percent of last year's figure (none when last year's is 0)
// The current period is today's when today lies in the year, 12 for a past year, 01 for a
// later one.
//
// Worked example (Year 1, StartM "01", no closing): 借 1113/001 1000 / 貸 4111 1000 in March
// and 借 6111 300 / 貸 1111 300 in April give revenue 1,000 in 03, expenses 300 and net income
// −300 in 04, and 1113/001 at 1,000 from 03 on, 1111 at −300 from 04 on.

#include <array>
#include <optional>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/money.h"
#include "core/result.h"

namespace shell {
struct CompanySettings;
}

namespace dashboard {

class DashboardStore;

struct Period {
    QString years, months; // the key of the month rows
    int calendarYear = 0, calendarMonth = 0;
    QString key() const { return years + months; }
    QString firstDay() const; // yyyymmdd
    QString lastDay() const;
};

// Periods 01..12 of accounting year `year`.
QList<Period> periodsOf(int year, const shell::CompanySettings& settings);

// The accounts behind a figure, as the ledger window takes them.
struct AccountSpan {
    enum class Ledger { GeneralWithDetail = 0, General = 1, Detail = 2 };
    Ledger ledger = Ledger::General;
    QString from1, from2, to1, to2;
    bool isEmpty() const { return from1.isEmpty(); }
};

// What a click on a figure opens: the ledger of its accounts over a date range.
struct LedgerTarget {
    AccountSpan accounts;
    QString fromDate, toDate; // yyyymmdd
};

struct Series {
    QString name;
    QList<core::Money> values; // one per period
    AccountSpan accounts;
};

struct RankedAccount {
    QString num_1, name;
    core::Money amount;
    AccountSpan accounts;
};

struct Comparison {
    QString name;
    core::Money current, previous;
    std::optional<double> changePercent;
    AccountSpan accounts;
};

struct Dashboard {
    int year = 0;
    QList<Period> periods;     // this year
    QList<Period> lastPeriods; // last year
    bool hasLastYear = false;  // last year has month rows of its periods
    int currentPeriod = 12;    // 1..12
    // [0] this year, [1] last year
    std::array<Series, 2> revenue, expenses, netIncome, receivables, payables;
    QList<Series> cash; // this year
    QList<RankedAccount> topExpenses;
    QList<Comparison> currentMonth;

    const Period& current() const { return periods.at(currentPeriod - 1); }
};

struct DashboardRequest {
    int year = 0;
    QDate today;
    QStringList receivableGroups; // empty: the default groups
    QStringList payableGroups;
};

core::Result<Dashboard> buildDashboard(const DashboardStore& store,
                                       const shell::CompanySettings& settings,
                                       const DashboardRequest& request);

// The ledger of a figure for one period, or for periods first..last (1-based, inclusive).
LedgerTarget ledgerTarget(const AccountSpan& accounts, const Period& first, const Period& last);

} // namespace dashboard
