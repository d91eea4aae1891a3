// period.cpp: calendar months to accounting periods and back (contract in period.h).
// Invariants:
//   (1) ofMonth() and firstDay() are inverse: for every valid calendar and month,
//       ofMonth(firstDay(p)) == p for every posting period p.
//   (2) Months and StartM are numbers, never compared as text, so "7" and "07" agree.

#include "core/period.h"

#include <QDate>

namespace core {

namespace {

bool validYear(int year) {
    return year >= 1 && year <= 9999;
}

std::optional<int> numberOf(QStringView text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

FiscalCalendar FiscalCalendar::of(int yearKind, QStringView startM) {
    const std::optional<int> month = numberOf(startM);
    return {yearKind == 2, month && *month >= 1 && *month <= 12 ? *month : 0};
}

int FiscalCalendar::accountingYearOf(int year, int month) const {
    return month < qMax(startMonth, 1) ? year - 1 : year;
}

std::optional<Period> Period::make(int year, int number) {
    if (!validYear(year) || number < kOpening || number > 12)
        return std::nullopt;
    return Period(year, number);
}

std::optional<Period> Period::fromKey(QStringView years, QStringView months) {
    if (years.size() != 4 || months.size() != 2)
        return std::nullopt;
    const auto y = numberOf(years), m = numberOf(months);
    if (!y || !m)
        return std::nullopt;
    return make(*y, *m);
}

std::optional<Period> Period::ofMonth(int year, int month, const FiscalCalendar& calendar) {
    if (month < 1 || month > 12 || !validYear(year))
        return std::nullopt;
    if (!calendar.periodsFromStartMonth)
        return Period(year, month);
    const int start = calendar.startMonth;
    if (start == 0)
        return std::nullopt;
    const int number = month < start ? month - start + 13 : month - start + 1;
    return make(calendar.accountingYearOf(year, month), number);
}

std::optional<Period> Period::ofDate(const Date& date, const FiscalCalendar& calendar) {
    if (date.isNull())
        return std::nullopt;
    return ofMonth(date.qdate().year(), date.qdate().month(), calendar);
}

Date Period::firstDay(const FiscalCalendar& calendar) const {
    if (isOpening())
        return {};
    if (!calendar.periodsFromStartMonth)
        return Date(QDate(m_year, m_number, 1));
    if (calendar.startMonth == 0)
        return {};
    const int fromStart = m_number + calendar.startMonth - 2; // months after January of m_year
    return Date(QDate(m_year + fromStart / 12, fromStart % 12 + 1, 1));
}

QString Period::years() const {
    return QStringLiteral("%1").arg(m_year, 4, 10, QLatin1Char('0'));
}

QString Period::months() const {
    return QStringLiteral("%1").arg(m_number, 2, 10, QLatin1Char('0'));
}

} // namespace core
