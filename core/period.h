#pragma once
// period.h: an accounting period, the key of the month rows (AcBLCE, AcDEPT, AcBUDD `Years`,
// `Months`), and the one conversion between calendar months and periods.
//
// A period is a four-digit year and a number: "01".."12" for the posting periods, "00" for
// the opening rows that a year-end closing writes. There is no period 13: posting only ever
// produces 1..12. Keys compare as text (Years || Months), and so do Periods.
//
// The fiscal calendar (AcParam `Year`, `StartM`): the accounting year starts in month StartM;
// a month m of year y belongs to accounting year y when m >= StartM, else to y − 1. Only when
// `Year` is 2 are the periods counted from StartM (period m − StartM + 1, or m − StartM + 13
// of the previous year); otherwise a period is the calendar year and month itself.
//
// Worked example, Year 2 and StartM 7: 2009-03 is 2008/"09"; 2009-06 is 2008/"12"; 2009-07 is
// 2009/"01"; and back, 2008/"09" begins on 2009-03-01. With StartM 1, or any `Year` but 2,
// 2009-06 is 2009/"06".

#include <compare>
#include <optional>

#include <QString>
#include <QStringView>

#include "core/date.h"

namespace core {

struct FiscalCalendar {
    bool periodsFromStartMonth = false; // AcParam Year 2
    int startMonth = 1;                 // StartM as a number; 0 when it is none

    // From the stored settings; a StartM that is no month 1..12 gives startMonth 0.
    static FiscalCalendar of(int yearKind, QStringView startM);
    // The accounting year of a calendar month; a startMonth of 0 counts as January.
    int accountingYearOf(int year, int month) const;
};

class Period {
public:
    static constexpr int kOpening = 0;

    // nullopt unless year is 1..9999 and number 0..12.
    static std::optional<Period> make(int year, int number);
    static std::optional<Period> fromKey(QStringView years, QStringView months);
    // The opening period "00" of accounting year `year`.
    static Period opening(int year) { return Period(year, kOpening); }

    // The posting period of a calendar month (ToAccountingPeriod). nullopt for a month outside
    // 1..12, a year outside 1..9999, or periods counted from a StartM that is none.
    static std::optional<Period> ofMonth(int year, int month, const FiscalCalendar& calendar);
    static std::optional<Period> ofDate(const Date& date, const FiscalCalendar& calendar);

    // The inverse: the first and last day of the calendar month of a posting period; a null
    // Date for the opening period or an impossible calendar.
    Date firstDay(const FiscalCalendar& calendar) const;
    Date lastDay(const FiscalCalendar& calendar) const { return firstDay(calendar).monthEnd(); }

    int year() const { return m_year; }
    int number() const { return m_number; }
    bool isOpening() const { return m_number == kOpening; }
    QString years() const;  // "2009"
    QString months() const; // "06", "00"
    QString key() const { return years() + months(); }

    friend auto operator<=>(const Period&, const Period&) = default;

private:
    Period(int year, int number) : m_year(year), m_number(number) {}
    int m_year = 0;
    int m_number = 0;
};

} // namespace core
