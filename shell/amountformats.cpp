// amountformats.cpp: amount display patterns and the formatting of amounts with them.
// Invariants:
//   (1) Amounts are formatted from exact ten-thousandths, never through a double, so the shown
//       digits are the stored ones after one named rounding.
//   (2) Places beyond the four that Money holds are zeros.
// Money itself: core/money.h.

#include "shell/amountformats.h"

#include "shell/sessioncontext.h"

namespace shell {

namespace {

constexpr auto kFullPattern = "#,##0.000000";
constexpr int kMoneyDecimals = 4;
constexpr int kMaxDecimals = 6;

QString withThousands(std::int64_t whole) {
    QString digits = QString::number(whole);
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits;
}

} // namespace

QString AmountFormatPattern(int n) {
    return QString::fromLatin1(kFullPattern).left(qMax(n, 0) + 5);
}

QString MakeAmountFormat(int n, SessionContext& ctx) {
    ctx.AmountFormat = AmountFormatPattern(n);
    return ctx.AmountFormat;
}

int AmountFormatDecimals(const QString& format) {
    const int point = format.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : static_cast<int>(format.size() - point - 1);
}

QString FormatAmountDigits(core::Money x, int decimals) {
    decimals = qBound(0, decimals, kMaxDecimals);
    const core::Money shown =
        x.rounded(qMin(decimals, kMoneyDecimals), core::Rounding::HalfAwayFromZero);
    const std::int64_t units = shown.units() < 0 ? -shown.units() : shown.units();
    QString text = withThousands(units / core::Money::kUnitsPerOne);
    if (decimals > 0) {
        const QString fraction = QStringLiteral("%1").arg(units % core::Money::kUnitsPerOne,
                                                          kMoneyDecimals, 10, QLatin1Char('0'));
        text += QLatin1Char('.') + fraction.left(decimals).leftJustified(decimals, u'0');
    }
    return shown.units() < 0 ? QLatin1Char('-') + text : text;
}

QString FormatAmount(core::Money x, const QString& format) {
    return FormatAmountDigits(x, AmountFormatDecimals(format));
}

QString FormatAmountAsHeld(core::Money x) {
    int decimals = kMoneyDecimals;
    std::int64_t fraction = (x.units() < 0 ? -x.units() : x.units()) % core::Money::kUnitsPerOne;
    while (decimals > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --decimals;
    }
    return FormatAmountDigits(x, decimals);
}

} // namespace shell
