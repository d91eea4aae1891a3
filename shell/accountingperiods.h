#pragma once
// accountingperiods.h: calendar months as accounting periods, and the check that a report's
// date range lies in one accounting year.
//
// The accounting year starts in month `StartM` (AcParam). A date in calendar month m of year y
// belongs to the accounting year y when m >= StartM and to y - 1 otherwise; with StartM "01"
// that is the calendar year. Month rows of the balances are keyed by accounting period only
// when `Year` is 2 (period m - StartM + 1, or m - StartM + 13 of the previous year); with any
// other `Year` they keep the calendar year and month.
//
// Worked example, Year 2 and StartM "07": 2009-03-15 is period 2008/"09"; 2009-06-30 is
// 2008/"12"; 2009-07-01 is 2009/"01". A report may run from 2008-07-01 to 2009-06-30, or from
// 2009-01-01 to 2009-03-31 (the second half of accounting year 2008), but not from 2009-06-01
// to 2009-07-31.

#include <QString>

#include "core/period.h"
#include "core/result.h"

namespace shell {

struct SessionContext;
class Prompter;

struct AccountingPeriod {
    QString years;  // four-digit year of the period
    QString months; // two-digit period "01".."12"
};

// The period of a calendar year and month ("2009", "06"). With `Year` other than 2 the inputs
// come back unchanged. With `Year` 2 a year that is not a number, a month outside 1..12 or a
// StartM outside "01".."12" is ErrorCode::Invalid.
core::Result<AccountingPeriod> ToAccountingPeriod(const QString& year, const QString& month,
                                                  const SessionContext& ctx);

// The company's fiscal calendar (Year, StartM), for the period arithmetic of core/period.h.
core::FiscalCalendar FiscalCalendarOf(const SessionContext& ctx);

// The accounting year (Gregorian) of a calendar year and month, for any `Year`; an invalid
// StartM counts as January.
int AccountingYearOf(int year, int month, const SessionContext& ctx);

// Checks a report range given in stored form (`yyyymmdd` or `yyyymm`); `end` may be empty.
// Shows its own message through the prompter and returns false when:
//   start or a given end is no date or year-month  "日期輸入錯誤"
//   start after end (compared as text)             "日期起值不得大於迄值"
//   the two lie in different accounting years      "輸入日期範圍不在同一會計年度之內"
// A single date (no end) always lies in one accounting year and is accepted.
bool CheckDateRange(const QString& start, const QString& end, const SessionContext& ctx,
                    Prompter& prompter);

} // namespace shell
