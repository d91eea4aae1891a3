// accountingperiods.cpp: maps calendar months to accounting periods and checks that report
// ranges stay inside one accounting year.
// Invariants:
//   (1) One rule decides the accounting year of a month (AccountingYearOf); the period key
//       follows it, and a range accepted by (4) never spans two years of balance rows.
//   (2) Months and StartM are compared as numbers, never as text, so "7" and "07" agree.
//   (3) A single date is never refused for its month: every date belongs to one accounting
//       year, so a company whose year starts in July can date vouchers January to June.
//   (4) A range must start in a month not before StartM and end inside the accounting year
//       that starts there: in the same calendar year, or in the next one before StartM.
// Stored and display date forms: displaydates.cpp.

#include "shell/accountingperiods.h"

#include <optional>

#include <QDate>

#include "core/period.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"

namespace shell {

namespace {

constexpr int kFiscalByStartMonth = 2;

// StartM as a month number, or 0 when it is none.
int startMonthOf(const SessionContext& ctx) {
    bool ok = false;
    const int month = ctx.settings.StartM.trimmed().toInt(&ok);
    return ok && month >= 1 && month <= 12 ? month : 0;
}

struct YearMonth {
    int year = 0;
    int month = 0;
};

// Year and month of a stored date or year-month (8 or 6 digits); nullopt when it is neither.
std::optional<YearMonth> yearMonthOf(const QString& stored) {
    const QString text = stored.trimmed();
    if (text.size() != 8 && text.size() != 6)
        return std::nullopt;
    bool yearOk = false, monthOk = false, dayOk = true;
    const YearMonth ym{text.left(4).toInt(&yearOk), text.mid(4, 2).toInt(&monthOk)};
    const int day = text.size() == 8 ? text.mid(6, 2).toInt(&dayOk) : 1;
    if (!yearOk || !monthOk || !dayOk || !QDate(ym.year, ym.month, day).isValid())
        return std::nullopt;
    return ym;
}

} // namespace

core::FiscalCalendar FiscalCalendarOf(const SessionContext& ctx) {
    return core::FiscalCalendar::of(ctx.settings.Year, ctx.settings.StartM);
}

int AccountingYearOf(int year, int month, const SessionContext& ctx) {
    return FiscalCalendarOf(ctx).accountingYearOf(year, month);
}

core::Result<AccountingPeriod> ToAccountingPeriod(const QString& year, const QString& month,
                                                  const SessionContext& ctx) {
    if (ctx.settings.Year != kFiscalByStartMonth)
        return AccountingPeriod{year, month};
    bool yearOk = false, monthOk = false;
    const int y = year.trimmed().toInt(&yearOk);
    const int m = month.trimmed().toInt(&monthOk);
    const auto period =
        yearOk && monthOk ? core::Period::ofMonth(y, m, FiscalCalendarOf(ctx)) : std::nullopt;
    if (!period)
        return core::makeError(core::ErrorCode::Invalid,
                               QStringLiteral("accounting period of %1/%2 with StartM '%3'")
                                   .arg(year, month, ctx.settings.StartM));
    return AccountingPeriod{period->years(), period->months()};
}

bool CheckDateRange(const QString& start, const QString& end, const SessionContext& ctx,
                    Prompter& prompter) {
    const auto from = yearMonthOf(start);
    const bool hasEnd = !end.trimmed().isEmpty();
    const auto to = hasEnd ? yearMonthOf(end) : from;
    if (!from || !to) {
        prompter.warning(QStringLiteral("日期輸入錯誤"));
        return false;
    }
    if (!hasEnd)
        return true;
    if (start.trimmed() > end.trimmed()) {
        prompter.warning(QStringLiteral("日期起值不得大於迄值"));
        return false;
    }
    const int startMonth = qMax(startMonthOf(ctx), 1);
    const bool sameYear = from->year == to->year;
    const bool inOneYear = from->month >= startMonth &&
                           ((ctx.settings.Year == 1 && sameYear && to->month - from->month < 12) ||
                            (sameYear && to->month >= startMonth) ||
                            (to->year == from->year + 1 && to->month < startMonth));
    if (!inOneYear) {
        prompter.warning(QStringLiteral("輸入日期範圍不在同一會計年度之內"));
        return false;
    }
    return true;
}

} // namespace shell
