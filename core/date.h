#pragma once
// date.h: a stored date: the `yyyymmdd` text of every date field, as a value that is either a
// calendar date or null.
//
// Reading stored text is strict: eight digits forming a calendar date ("20090229" is no date,
// nor is "2009031" or "2009-03-15"); anything else reads as nullopt, never as a guess. A null
// Date stores as the empty text, which the date fields hold for "no date".
// The Republic-of-China year is the Gregorian year − 1911 (2009 is 98, 2011 is 100, 1912 is
// 1); the company's six display forms build on it in shell/displaydates.h.
//
// Worked example: Date::fromStored(u"20090315") -> 2009-03-15; eraYear() 98;
// eraText() "98/03/15"; monthEnd() 20090331; stored() "20090315".

#include <compare>
#include <optional>

#include <QDate>
#include <QString>
#include <QStringView>

namespace core {

class Date {
public:
    Date() = default;
    // A null Date for an invalid QDate.
    explicit Date(const QDate& date) : m_date(date.isValid() ? date : QDate()) {}

    static std::optional<Date> fromStored(QStringView yyyymmdd);
    // The first day of a stored year-month (`yyyymm`); nullopt when it is none.
    static std::optional<Date> fromStoredMonth(QStringView yyyymm);

    bool isNull() const { return !m_date.isValid(); }
    const QDate& qdate() const { return m_date; }
    // yyyymmdd; empty for a null Date.
    QString stored() const;
    // yyyymm; empty for a null Date.
    QString storedMonth() const;

    int eraYear() const { return eraYearOf(m_date.year()); }
    // "98/03/15", "100/01/01": era year without leading zeros; empty for a null Date.
    QString eraText() const;

    Date monthStart() const;
    Date monthEnd() const;

    static int eraYearOf(int gregorianYear) { return gregorianYear - 1911; }

    friend bool operator==(const Date& a, const Date& b) { return a.m_date == b.m_date; }
    // Null sorts before every date, as the empty text does.
    friend std::strong_ordering operator<=>(const Date& a, const Date& b) {
        return a.m_date.toJulianDay() <=> b.m_date.toJulianDay();
    }

private:
    QDate m_date;
};

} // namespace core
