#pragma once
// money.h: exact amounts in ten-thousandths (1.0000 is 10'000).
// Invariants:
//   (1) Addition and subtraction are exact; anything that multiplies or divides names its Rounding.
//   (2) operator+ and operator- are for amounts known to be in range (a voucher line's 12
//       digits, a stored total); sums of input use plus(), which reports an overflow
//       instead of wrapping.
//   (3) Stored amount fields keep their double-precision type; only fromStored()/toStored()
//       cross that edge, rounding half away from zero to the nearest ten-thousandth.
// Display formats ("#,##0" with 0 to 2 decimals) live with the common routines in shell/.

#include <compare>
#include <cstdint>
#include <optional>

#include <QString>
#include <QStringView>

namespace core {

enum class Rounding { HalfAwayFromZero, TowardZero };

class Money {
public:
    static constexpr std::int64_t kUnitsPerOne = 10'000;

    constexpr Money() = default;
    Money(double) = delete; // only the store converts doubles: fromStored()

    static constexpr Money fromUnits(std::int64_t units) { return Money(units); }
    static constexpr Money fromWhole(std::int64_t whole) { return Money(whole * kUnitsPerOne); }
    // Accepts an optional sign, digits with optional thousands commas and up to four
    // decimals ("1,234.5" -> 12'345'000). More decimals are refused, not rounded.
    static std::optional<Money> fromText(QStringView text);
    static Money fromStored(double value);

    constexpr std::int64_t units() const { return m_units; }
    double toStored() const { return static_cast<double>(m_units) / kUnitsPerOne; }
    constexpr bool isZero() const { return m_units == 0; }
    constexpr Money abs() const { return Money(m_units < 0 ? -m_units : m_units); }
    // Count of digits before the decimal point of the absolute value ("0.5" has 1).
    int integerDigits() const;
    // Plain text with up to four decimals, trailing zeros dropped ("12.5", "-3", "0.0001").
    QString toPlainText() const;

    constexpr Money operator+(Money o) const { return Money(m_units + o.m_units); }
    constexpr Money operator-(Money o) const { return Money(m_units - o.m_units); }
    constexpr Money operator-() const { return Money(-m_units); }
    Money& operator+=(Money o) {
        m_units += o.m_units;
        return *this;
    }
    Money& operator-=(Money o) {
        m_units -= o.m_units;
        return *this;
    }
    // The sum, or nullopt when it does not fit.
    constexpr std::optional<Money> plus(Money o) const {
        std::int64_t sum = 0;
        if (__builtin_add_overflow(m_units, o.m_units, &sum))
            return std::nullopt;
        return Money(sum);
    }
    // Rounds to `decimals` places (0..4) with the named rounding.
    Money rounded(int decimals, Rounding mode) const;

    friend constexpr auto operator<=>(const Money&, const Money&) = default;

private:
    constexpr explicit Money(std::int64_t units) : m_units(units) {}
    std::int64_t m_units = 0;
};

} // namespace core
