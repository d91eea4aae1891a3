// money.cpp: parsing, storage conversion and rounding of exact amounts.
// Invariant (3) of money.h: doubles are rounded once, here, half away from zero.

#include "core/money.h"

#include <cmath>
#include <cstdlib>

#include "core/check.h"

namespace core {

// More than four decimals, a second point, a comma after the point or any character but a digit
// makes the whole text nullopt; nothing is truncated or rounded.
std::optional<Money> Money::fromText(QStringView text) {
    QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    // At most one sign, before the digits; "--5" and "5-" reach the digit check and are refused.
    if (t.front() == u'-' || t.front() == u'+') {
        negative = t.front() == u'-';
        t = t.mid(1);
    }
    std::int64_t whole = 0;
    std::int64_t frac = 0;
    int fracDigits = 0;
    bool inFraction = false;
    bool anyDigit = false;
    for (QChar c : t) {
        if (c == u',' && !inFraction)
            continue;
        if (c == u'.' && !inFraction) {
            inFraction = true;
            continue;
        }
        // Only ASCII 0-9 count; isDigit() alone would also pass digits of other scripts.
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
        anyDigit = true;
        const int d = c.unicode() - u'0';
        if (inFraction) {
            if (++fracDigits > 4)
                return std::nullopt;
            frac = frac * 10 + d;
        } else {
            // Tested before each whole digit is appended, so whole * kUnitsPerOne plus four
            // decimals still fits in int64.
            if (whole > (INT64_MAX / kUnitsPerOne - 9) / 10)
                return std::nullopt;
            whole = whole * 10 + d;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    // Pads the decimals to four places: "1,234.5" leaves whole 1234 and frac 5, padded to 5000,
    // giving 12'345'000 units.
    for (int i = fracDigits; i < 4; ++i)
        frac *= 10;
    const std::int64_t units = whole * kUnitsPerOne + frac;
    return Money(negative ? -units : units);
}

Money Money::fromStored(double value) {
    // llround rounds the scaled value half away from zero, both signs alike.
    return Money(static_cast<std::int64_t>(std::llround(value * kUnitsPerOne)));
}

int Money::integerDigits() const {
    std::int64_t whole = std::llabs(m_units) / kUnitsPerOne;
    int digits = 1;
    while (whole >= 10) {
        whole /= 10;
        ++digits;
    }
    return digits;
}

QString Money::toPlainText() const {
    const std::int64_t a = std::llabs(m_units);
    QString s = QString::number(a / kUnitsPerOne);
    std::int64_t frac = a % kUnitsPerOne;
    if (frac != 0) {
        // Pads the remainder to four digits before dropping zeros: -35'000 units give "3" and
        // "5000", so "-3.5"; 1 unit gives "0.0001".
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(u'0'))
            f.chop(1);
        s += u'.' + f;
    }
    return m_units < 0 ? u'-' + s : s;
}

Money Money::rounded(int decimals, Rounding mode) const {
    LEDGORA_CHECK(decimals >= 0 && decimals <= 4);
    std::int64_t step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    // Works on the absolute value so both signs round alike: to 2 decimals (step 100), 12'345
    // keeps 12'300 because 45 * 2 < 100, 12'350 and -12'350 become 12'400 and -12'400; TowardZero
    // only truncates.
    const std::int64_t a = std::llabs(m_units);
    std::int64_t r = (a / step) * step;
    if (mode == Rounding::HalfAwayFromZero && (a % step) * 2 >= step)
        r += step;
    return Money(m_units < 0 ? -r : r);
}

} // namespace core
