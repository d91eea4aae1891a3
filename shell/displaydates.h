#pragma once
// displaydates.h: conversions between the stored date text (`yyyymmdd`, or `yyyymm` for a
// year-month) and the display forms chosen by the company's `Fdate` (AcShare).
//
//   Fdate  form            display digits of 2009-03-15   FormatStoredDate
//   1      era, MM, DD     980315                         98/03/15
//   2      MM, DD, era     031598                         03/15/98
//   3      DD, MM, era     150398                         15/03/98
//   4      YYYY, MM, DD    20090315                       2009/03/15
//   5      MM, DD, YYYY    03152009                       03/15/2009
//   6      DD, MM, YYYY    15032009                       15/03/2009
//
// The era year is the Republic-of-China year: Gregorian − 1911 without leading zeros (2009 is
// 98, 2011 is 100). `Fdate` 0 and every value outside 1..6 behave like 1, in every routine
// here, so that what one routine writes the others read back.
// Display digits are what the user types into a masked box; the box's separators ("/") and
// blank positions are ignored when reading (see datemasks.h for the masks themselves).

#include <functional>

#include <QDate>
#include <QString>

#include "core/result.h"

namespace shell {

struct SessionContext;
class Prompter;

// Republic-of-China year of a Gregorian year.
int EraYear(int gregorianYear);
// The display form actually used for an `Fdate` value: 1..6, anything else is 1.
int DisplayForm(int fdate);

// The digits of a stored date (or year-month) in display order, without separators; empty
// when year, month and day are all empty or a present part is not a number.
QString StoredToDisplayDate(const QString& stored, const SessionContext& ctx);

// The inverse, by `Fdate` and by the count of typed digits (7/6 or 5/4 for era forms, 8/6 for
// Gregorian forms): `yyyymmdd` or `yyyymm`. Any other count, a non-digit, or digits that are no
// calendar date (month 13, 31 February) show the system's input-error message through the
// prompter ("日期輸入錯誤: [text]" for form 1, "日期輸入錯誤" otherwise) and return
// ErrorCode::Refused; the caller then abandons its operation silently.
core::Result<QString> DisplayToStoredDate(const QString& text, const SessionContext& ctx,
                                          Prompter& prompter);

// A display text with separators for printed reports ("98/03/15", "03/15/2009" ...); empty
// when the text is not a valid yyyymmdd date.
QString FormatStoredDate(const QString& stored, const SessionContext& ctx);
// The same for a date, in the display form of `fdate`; empty for an invalid date.
QString FormatDate(const QDate& date, int fdate);

// How a report prints its print date (製表日期): in the company's display form, so that every
// report dates itself as the company reads dates.
using DateText = std::function<QString(const QDate&)>;
DateText PrintDateText(const SessionContext& ctx);

// Year-month digits (`yyyymm`) in display order; empty when both parts are empty.
QString StoredToDisplayMonth(const QString& storedMonth, const SessionContext& ctx);

// The display digits of the last day of a month (year "2009", month "02" gives the 28th);
// empty when year or month is not a valid month. WorkDate is neither read nor written.
QString LastDayOfMonthDisplay(const QString& year, const QString& month, const SessionContext& ctx);

// A date from display digits in form `fdate`, for the parameter window. Not a number, five
// characters or fewer, or no calendar date: an invalid QDate. Era forms read the leading
// (form 1) or trailing (forms 2, 3) digits as the era year; Gregorian forms take 8 digits or
// 6 with a two-digit year (00..50 is 20yy, 51..99 is 19yy).
QDate ParseDisplayDate(const QString& text, int fdate);

} // namespace shell
