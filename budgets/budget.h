#pragma once
// budget.h: the monthly budget (`AcBUDD`) as values: one line is an account (`num_1`, `num_2`)
// of one department and accounting year with the amounts of its twelve periods.
//
// Periods are accounting periods "01".."12" of the accounting year (`years`), as the month
// rows of the balances are keyed; `acyear`/`acmonth` of a stored row are the calendar year and
// month of its period (calendarMonthOf()). Amounts are Money; a stored row holds a double and
// converts only at the store's edge.
//
// Copying with a percentage: every amount becomes amount x (100 + P) / 100, rounded half away
// from zero to two decimals; P is a change, so 0 copies as it is, 10 adds a tenth and -100
// gives nothing. P has at most two decimals and is at least -100.
//
// The natural side of an account (actualOf()): accounts of classes "2", "3", "4" and those
// beginning "71" are credit accounts (credit - debit); every other account is a debit account
// (debit - credit). Budgets are entered with that sign, the way the income statement prints.

#include <array>
#include <optional>

#include <QString>
#include <QStringView>

#include "core/money.h"

namespace shell {
struct SessionContext;
}

namespace budgets {

inline constexpr int kPeriods = 12;

// "01".."12" for 1..12.
QString periodText(int period);

struct BudgetLine {
    QString num_1;
    QString num_2;
    QString CName;
    std::array<core::Money, kPeriods> amounts{};

    core::Money total() const;
    bool isEmpty() const; // every period 0
};

// A percentage in hundredths (10.5 -> 1050); nullopt for text that is no number, has more
// than two decimals or lies below -100.
std::optional<int> parsePercent(QStringView text);
core::Money withPercent(core::Money amount, int hundredths);

// The calendar year and month of period `period` (1..12) of accounting year `year`: with
// `Year` 2 counted from `StartM`, otherwise the calendar month itself.
struct CalendarMonth {
    QString acyear;
    QString acmonth;
};
CalendarMonth calendarMonthOf(int year, int period, const shell::SessionContext& session);

// True for the credit accounts described above.
bool isCreditAccount(const QString& num_1);
// The actual figure of an account's month sums, with the account's natural sign.
core::Money actualOf(const QString& num_1, core::Money debit, core::Money credit);

} // namespace budgets
