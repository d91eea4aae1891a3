// budget.cpp: the budget's values and their arithmetic (contract in budget.h).
// Invariant: (1) a percentage is applied with integer arithmetic on ten-thousandths, rounded
// once, so a copy never carries a floating-point remainder.

#include "budgets/budget.h"

#include "shell/sessioncontext.h"

namespace budgets {

namespace {

constexpr int kFiscalByStartMonth = 2;
constexpr std::int64_t kHundredthsInWhole = 10'000; // 100 % in hundredths of a percent
constexpr std::int64_t kCentUnits = core::Money::kUnitsPerOne / 100;

} // namespace

QString periodText(int period) {
    return QStringLiteral("%1").arg(period, 2, 10, QLatin1Char('0'));
}

core::Money BudgetLine::total() const {
    core::Money sum;
    for (const core::Money& m : amounts)
        sum += m;
    return sum;
}

bool BudgetLine::isEmpty() const {
    for (const core::Money& m : amounts)
        if (!m.isZero())
            return false;
    return true;
}

std::optional<int> parsePercent(QStringView text) {
    const auto money = core::Money::fromText(text.trimmed());
    if (!money || money->units() % kCentUnits != 0)
        return std::nullopt;
    const std::int64_t hundredths = money->units() / kCentUnits;
    if (hundredths < -kHundredthsInWhole || hundredths > 100 * kHundredthsInWhole)
        return std::nullopt;
    return static_cast<int>(hundredths);
}

core::Money withPercent(core::Money amount, int hundredths) { // (1)
    const __int128 scaled =
        static_cast<__int128>(amount.units()) * (kHundredthsInWhole + hundredths);
    // To cents first (ten-thousandths / 100), half away from zero, then back to units.
    const __int128 divisor = static_cast<__int128>(kHundredthsInWhole) * kCentUnits;
    const __int128 half = divisor / 2;
    const __int128 cents = scaled >= 0 ? (scaled + half) / divisor : (scaled - half) / divisor;
    return core::Money::fromUnits(static_cast<std::int64_t>(cents * kCentUnits));
}

CalendarMonth calendarMonthOf(int year, int period, const shell::SessionContext& session) {
    int month = period;
    if (session.settings.Year == kFiscalByStartMonth) {
        bool ok = false;
        const int start = session.settings.StartM.trimmed().toInt(&ok);
        if (ok && start >= 1 && start <= 12)
            month = start + period - 1;
    }
    if (month > kPeriods) {
        month -= kPeriods;
        ++year;
    }
    return {QString::number(year), periodText(month)};
}

bool isCreditAccount(const QString& num_1) {
    const QChar first = num_1.isEmpty() ? QChar() : num_1.front();
    return first == u'2' || first == u'3' || first == u'4' || num_1.startsWith(u"71");
}

core::Money actualOf(const QString& num_1, core::Money debit, core::Money credit) {
    return isCreditAccount(num_1) ? credit - debit : debit - credit;
}

} // namespace budgets
