// date.cpp: the stored date text and its calendar date (contract in date.h).
// Invariant: (1) a Date is null or a valid calendar date; stored() of a non-null Date is
// always eight digits that fromStored() reads back to the same Date.

#include "core/date.h"

namespace core {

namespace {

bool allDigits(QStringView text) {
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

std::optional<Date> Date::fromStored(QStringView yyyymmdd) {
    if (yyyymmdd.size() != 8 || !allDigits(yyyymmdd))
        return std::nullopt;
    const QDate d(yyyymmdd.left(4).toInt(), yyyymmdd.mid(4, 2).toInt(), yyyymmdd.mid(6, 2).toInt());
    if (!d.isValid())
        return std::nullopt;
    return Date(d);
}

std::optional<Date> Date::fromStoredMonth(QStringView yyyymm) {
    if (yyyymm.size() != 6 || !allDigits(yyyymm))
        return std::nullopt;
    const QDate d(yyyymm.left(4).toInt(), yyyymm.mid(4, 2).toInt(), 1);
    if (!d.isValid())
        return std::nullopt;
    return Date(d);
}

QString Date::stored() const {
    return isNull() ? QString() : m_date.toString(QStringLiteral("yyyyMMdd"));
}

QString Date::storedMonth() const {
    return isNull() ? QString() : m_date.toString(QStringLiteral("yyyyMM"));
}

QString Date::eraText() const {
    if (isNull())
        return {};
    return QString::number(eraYear()) + m_date.toString(QStringLiteral("/MM/dd"));
}

Date Date::monthStart() const {
    return isNull() ? Date() : Date(QDate(m_date.year(), m_date.month(), 1));
}

Date Date::monthEnd() const {
    return isNull() ? Date() : Date(QDate(m_date.year(), m_date.month(), m_date.daysInMonth()));
}

} // namespace core
