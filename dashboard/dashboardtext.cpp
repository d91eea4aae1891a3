// dashboardtext.cpp: captions and the CSV of the dashboard (contract in dashboardtext.h).

#include "dashboard/dashboardtext.h"

#include "dashboard/dashboard.h"
#include "shell/amountformats.h"
#include "shell/companysettings.h"
#include "shell/displaydates.h"

namespace dashboard {

namespace {

// DisplayForm values 1 to 3 are the Republic-era forms; 4 and above show the Gregorian year.
bool eraForm(const shell::CompanySettings& s) {
    return shell::DisplayForm(s.Fdate) <= 3;
}

QString shownYear(int year, const shell::CompanySettings& s) {
    return QString::number(eraForm(s) ? shell::EraYear(year) : year);
}

// This zero-pads to at least two digits: 3 gives "03" and 12 stays "12".
QString two(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString plain(core::Money m) {
    return m.toPlainText();
}

} // namespace

QString yearCaption(int year, const shell::CompanySettings& settings) {
    return shownYear(year, settings) + QStringLiteral("年度");
}

// The caption uses the period's calendar year and month, not its accounting key. With form 1, a
// period in March of calendar year 2026 shows as "115/03"; with form 5 it shows as "03/2026".
QString periodCaption(const Period& period, const shell::CompanySettings& settings) {
    const QString year = shownYear(period.calendarYear, settings);
    const int form = shell::DisplayForm(settings.Fdate);
    return form == 1 || form == 4 ? year + u'/' + two(period.calendarMonth)
                                  : two(period.calendarMonth) + u'/' + year;
}

QString amountCaption(core::Money amount) {
    return shell::FormatAmountDigits(amount, 0);
}

QString exactAmount(core::Money amount) {
    return shell::FormatAmountAsHeld(amount);
}

// This keeps one decimal. A non-negative value gets an explicit "+", for example 12.34 gives
// "+12.3%"; a negative value carries the minus sign of QString::number.
QString changeCaption(const std::optional<double>& percent) {
    if (!percent)
        return QString();
    return (*percent >= 0 ? QStringLiteral("+") : QString()) + QString::number(*percent, 'f', 1) +
           u'%';
}

namespace title {

QString income(int year, const shell::CompanySettings& s) {
    return yearCaption(year, s) + QStringLiteral(" 各期營業收入、成本費用及淨利(與上年度比較)");
}

QString cash(int year, const shell::CompanySettings& s) {
    return yearCaption(year, s) + QStringLiteral(" 現金及銀行存款月底餘額");
}

QString receivables(int year, const shell::CompanySettings& s) {
    return yearCaption(year, s) + QStringLiteral(" 應收帳款及應付帳款月底餘額");
}

// d.current() indexes periods at currentPeriod − 1, so periods must hold at least currentPeriod
// entries.
QString topExpenses(const Dashboard& d, const shell::CompanySettings& s) {
    return yearCaption(d.year, s) + QStringLiteral(" 累計至 ") + periodCaption(d.current(), s) +
           QStringLiteral(" 前十大費用科目");
}

QString currentMonth(const Dashboard& d, const shell::CompanySettings& s) {
    return periodCaption(d.current(), s) + QStringLiteral(" 與上年同期比較");
}

} // namespace title

// The header row comes first. Then come income for this year and last year, cash for this year
// only, receivables and payables for both years, the top expense accounts, and the current-month
// comparison.
QList<QStringList> dashboardCsvRows(const Dashboard& d, const shell::CompanySettings& s) {
    QList<QStringList> rows{{QStringLiteral("圖表"), QStringLiteral("數列"),
                             QStringLiteral("會計年度"), QStringLiteral("期間"),
                             QStringLiteral("年月"), QStringLiteral("金額"),
                             QStringLiteral("增減%")}};
    // The loop stops at the shorter of the periods and the values, and the period column is the
    // 1-based index, so a short series writes fewer rows without error. The change column stays
    // empty on these rows.
    auto periodRows = [&](const QString& chart, const Series& series, int year,
                          const QList<Period>& periods) {
        for (int i = 0; i < periods.size() && i < series.values.size(); ++i)
            rows.append({chart, series.name, QString::number(year), two(i + 1),
                         periodCaption(periods[i], s), plain(series.values[i]), QString()});
    };
    const QString income = QStringLiteral("損益");
    const QString cash = QStringLiteral("現金及銀行存款");
    const QString receivables = QStringLiteral("應收應付");
    for (int y = 0; y < 2; ++y) {
        const int year = d.year - y;
        const QList<Period>& periods = y == 0 ? d.periods : d.lastPeriods;
        // Last year's rows are skipped entirely when it has no month rows; y selects index [1] of
        // each array and year d.year − 1.
        if (y == 1 && !d.hasLastYear)
            break;
        periodRows(income, d.revenue[y], year, periods);
        periodRows(income, d.expenses[y], year, periods);
        periodRows(income, d.netIncome[y], year, periods);
    }
    for (const Series& series : d.cash)
        periodRows(cash, series, d.year, d.periods);
    for (int y = 0; y < 2; ++y) {
        if (y == 1 && !d.hasLastYear)
            break;
        const QList<Period>& periods = y == 0 ? d.periods : d.lastPeriods;
        periodRows(receivables, d.receivables[y], d.year - y, periods);
        periodRows(receivables, d.payables[y], d.year - y, periods);
    }
    // Top expenses are cumulative, so the period column names a span: with currentPeriod 3 it
    // reads "01-03".
    const QString toDate = QStringLiteral("01-") + two(d.currentPeriod);
    for (const RankedAccount& a : d.topExpenses)
        rows.append({QStringLiteral("前十大費用科目"), a.num_1 + u' ' + a.name,
                     QString::number(d.year), toDate, periodCaption(d.current(), s),
                     plain(a.amount), QString()});
    // These comparison rows are written even when hasLastYear is false, so lastPeriods must still
    // hold at least currentPeriod entries for at() to succeed.
    const Period& then = d.lastPeriods.at(d.currentPeriod - 1);
    for (const Comparison& c : d.currentMonth) {
        // The change percent goes on this year's row only; last year's row below it leaves that
        // column empty.
        rows.append({QStringLiteral("本月比較"), c.name, QString::number(d.year),
                     two(d.currentPeriod), periodCaption(d.current(), s), plain(c.current),
                     changeCaption(c.changePercent)});
        rows.append({QStringLiteral("本月比較"), c.name, QString::number(d.year - 1),
                     two(d.currentPeriod), periodCaption(then, s), plain(c.previous), QString()});
    }
    return rows;
}

} // namespace dashboard
