// displaydates.cpp: converts stored dates to and from the company's display forms.
// Invariants:
//   (1) Every routine maps Fdate through DisplayForm(), so 0 and unknown values read and write
//       form 1 alike and a date written by one routine is read back by the others.
//   (2) Stored output is always eight (`yyyymmdd`) or six (`yyyymm`) digits of a real calendar
//       date or month; anything else is refused, never passed on.
//   (3) The era year is Gregorian − 1911 by subtraction, without leading zeros, here and in the
//       voucher prefixes (voucherprefixes.cpp uses EraYear()).
// Masks and the text a masked box holds: datemasks.cpp. Accounting years: accountingperiods.cpp.

#include "shell/displaydates.h"

#include "shell/prompter.h"
#include "shell/sessioncontext.h"

namespace shell {

namespace {

constexpr int kEraOffset = 1911;

// Field order of a display form; a year-month drops the day and keeps the year where it was
// for YMD, after the month otherwise.
enum class Order { YMD, MDY, DMY };

Order orderOf(int form) {
    switch (form) {
    case 2:
    case 5:
        return Order::MDY;
    case 3:
    case 6:
        return Order::DMY;
    default:
        return Order::YMD;
    }
}

bool isEraForm(int form) {
    return form <= 3;
}

bool allDigits(const QString& text) {
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The digits a masked box holds: its "/" separators and blank positions removed.
QString typedDigits(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c != QLatin1Char('/') && c != QLatin1Char(' ') && c != QLatin1Char('_'))
            digits += c;
    return digits;
}

struct DateParts {
    QString year;
    QString month;
    QString day; // empty for a year-month
};

// Splits display digits: the year takes whatever the month (and day) leave over.
DateParts splitDisplay(const QString& digits, Order order, bool withDay) {
    const int yearLength = digits.size() - (withDay ? 4 : 2);
    DateParts parts;
    if (order == Order::YMD) {
        parts.year = digits.left(yearLength);
        parts.month = digits.mid(yearLength, 2);
        parts.day = withDay ? digits.mid(yearLength + 2, 2) : QString();
    } else {
        const bool dayFirst = order == Order::DMY && withDay;
        parts.month = digits.mid(dayFirst ? 2 : 0, 2);
        parts.day = withDay ? digits.mid(dayFirst ? 0 : 2, 2) : QString();
        parts.year = digits.mid(withDay ? 4 : 2);
    }
    return parts;
}

QString joinDisplay(const QString& year, const QString& month, const QString& day, Order order) {
    switch (order) {
    case Order::MDY:
        return month + day + year;
    case Order::DMY:
        return day.isEmpty() ? month + year : day + month + year;
    default:
        return year + month + day;
    }
}

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// yyyymmdd (or yyyymm when day is 0) of a checked calendar date or month; empty when it is none.
QString storedOf(int year, int month, int day) {
    if (day == 0) {
        if (year < 1 || year > 9999 || month < 1 || month > 12)
            return {};
        return QStringLiteral("%1%2").arg(year, 4, 10, QLatin1Char('0')).arg(twoDigits(month));
    }
    if (year > 9999 || !QDate(year, month, day).isValid())
        return {};
    return QStringLiteral("%1%2%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(twoDigits(month), twoDigits(day));
}

QDate storedDate(const QString& stored) {
    const QString text = stored.trimmed();
    if (text.size() != 8 || !allDigits(text))
        return {};
    return QDate::fromString(text, QStringLiteral("yyyyMMdd"));
}

// The display year of a stored four-digit year text: era or Gregorian by the form.
QString displayYear(const QString& year, int form) {
    if (year.isEmpty() || !isEraForm(form))
        return year;
    return QString::number(EraYear(year.toInt()));
}

} // namespace

int EraYear(int gregorianYear) {
    return gregorianYear - kEraOffset;
}

int DisplayForm(int fdate) {
    return fdate >= 1 && fdate <= 6 ? fdate : 1;
}

QString StoredToDisplayDate(const QString& stored, const SessionContext& ctx) {
    const QString text = stored.trimmed();
    const QString year = text.mid(0, 4), month = text.mid(4, 2), day = text.mid(6, 2);
    if (year.isEmpty() || !allDigits(text))
        return {};
    const int form = DisplayForm(ctx.settings.Fdate);
    return joinDisplay(displayYear(year, form), month, day, orderOf(form));
}

QString StoredToDisplayMonth(const QString& storedMonth, const SessionContext& ctx) {
    const QString text = storedMonth.trimmed();
    const QString year = text.mid(0, 4), month = text.mid(4, 2);
    if (year.isEmpty() || !allDigits(text))
        return {};
    const int form = DisplayForm(ctx.settings.Fdate);
    return joinDisplay(displayYear(year, form), month, {}, orderOf(form));
}

core::Result<QString> DisplayToStoredDate(const QString& text, const SessionContext& ctx,
                                          Prompter& prompter) {
    const int form = DisplayForm(ctx.settings.Fdate);
    const QString digits = typedDigits(text);
    const int length = digits.size();
    const bool era = isEraForm(form);
    const bool withDay = era ? (length == 7 || length == 6) : length == 8;
    const bool monthOnly = era ? (length == 5 || length == 4) : length == 6;

    QString stored;
    if ((withDay || monthOnly) && allDigits(digits)) {
        const DateParts parts = splitDisplay(digits, orderOf(form), withDay);
        const int year = parts.year.toInt() + (era ? kEraOffset : 0);
        stored = storedOf(year, parts.month.toInt(), withDay ? parts.day.toInt() : 0);
    }
    if (stored.isEmpty()) {
        prompter.warning(form == 1 ? QStringLiteral("日期輸入錯誤: [") + text + QStringLiteral("]")
                                   : QStringLiteral("日期輸入錯誤"));
        return core::makeError(core::ErrorCode::Refused, QStringLiteral("date input: ") + text);
    }
    return stored;
}

QString FormatStoredDate(const QString& stored, const SessionContext& ctx) {
    return FormatDate(storedDate(stored), ctx.settings.Fdate);
}

DateText PrintDateText(const SessionContext& ctx) {
    return [fdate = ctx.settings.Fdate](const QDate& date) { return FormatDate(date, fdate); };
}

QString FormatDate(const QDate& date, int fdate) {
    if (!date.isValid())
        return {};
    const int form = DisplayForm(fdate);
    const QString year = isEraForm(form)
                             ? QString::number(EraYear(date.year()))
                             : QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    const QString month = twoDigits(date.month()), day = twoDigits(date.day());
    switch (orderOf(form)) {
    case Order::MDY:
        return month + u'/' + day + u'/' + year;
    case Order::DMY:
        return day + u'/' + month + u'/' + year;
    default:
        return year + u'/' + month + u'/' + day;
    }
}

QString LastDayOfMonthDisplay(const QString& year, const QString& month,
                              const SessionContext& ctx) {
    bool yearOk = false, monthOk = false;
    const int y = year.trimmed().toInt(&yearOk);
    const int m = month.trimmed().toInt(&monthOk);
    if (!yearOk || !monthOk || storedOf(y, m, 0).isEmpty())
        return {};
    const QDate last = m == 12 ? QDate(y, 12, 31) : QDate(y, m + 1, 1).addDays(-1);
    return StoredToDisplayDate(last.toString(QStringLiteral("yyyyMMdd")), ctx);
}

QDate ParseDisplayDate(const QString& text, int fdate) {
    const int form = DisplayForm(fdate);
    const QString digits = typedDigits(text);
    if (digits.size() <= 5 || !allDigits(digits))
        return {};
    if (!isEraForm(form) && digits.size() != 8 && digits.size() != 6)
        return {};
    const DateParts parts = splitDisplay(digits, orderOf(form), true);
    int year = parts.year.toInt();
    if (isEraForm(form))
        year += kEraOffset;
    else if (parts.year.size() == 2)
        year += year <= 50 ? 2000 : 1900;
    return QDate(year, parts.month.toInt(), parts.day.toInt());
}

} // namespace shell
