// dashboardcharts.cpp: the dashboard's charts (contract in dashboardcharts.h).
// Invariants:
//   (1) Every value axis comes from chartScale() and is labelled at its round steps with
//       whole amounts and thousands separators; the zero line is one of them.
//   (2) A bar or point carries its series and period, so a tooltip names the exact figure
//       and a click asks for exactly that series' accounts and period.
//   (3) Last year's series are drawn only when last year has month rows.
// Figures: dashboard/dashboard.h; captions: dashboard/dashboardtext.h.

#include "dashboard/ui/dashboardcharts.h"

#include <cmath>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QColor>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLineSeries>
#include <QPen>

#include "dashboard/chartscale.h"
#include "dashboard/dashboardtext.h"
#include "platform/fonts.h"
#include "shell/companysettings.h"

namespace dashboard::ui {

namespace {

using core::Money;

// Builds the dashboard's five Qt charts from a Dashboard's figures. Each chart function makes a
// titled chart with newChart, a category axis of period or account captions and a value axis from
// valueAxis. It then adds bar sets from barSet or line series from line, and ties them to both
// axes through attach. Every bar set and line keeps its own copies of the figures, captions and
// periods it needs, so its hover and click handlers can build a tooltip text or a LedgerTarget for
// one index without going back to the Dashboard. makeChart picks the builder by ChartKind, and the
// caller owns the chart it returns.
const QString kFace = QStringLiteral("細明體");

// Colours of this year and the paler ones of last year, per figure.
const QColor kRevenue(0x2b, 0x6c, 0xb0), kRevenueLast(0x9c, 0xc2, 0xe8);
const QColor kExpenses(0xd9, 0x6a, 0x1e), kExpensesLast(0xf2, 0xbf, 0x94);
const QColor kNet(0x2e, 0x8b, 0x57), kNetLast(0xa3, 0xd9, 0xb5);
// Line colours for the cash chart, used in turn; with eight entries, a ninth account starts again
// at the first colour.
const QColor kLines[] = {QColor(0x2b, 0x6c, 0xb0), QColor(0xd9, 0x6a, 0x1e),
                         QColor(0x2e, 0x8b, 0x57), QColor(0x8e, 0x44, 0xad),
                         QColor(0xc0, 0x39, 0x2b), QColor(0x16, 0xa0, 0x85),
                         QColor(0x7f, 0x8c, 0x8d), QColor(0xb7, 0x95, 0x0b)};

// Every chart starts here: a bold 12-point title, the legend under the plot in 9 points, 4-pixel
// margins, and animation off so bars and lines appear at their final place at once.
QChart* newChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(platform::fontFor(kFace, 12, true));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(platform::fontFor(kFace, 9));
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setAnimationOptions(QChart::NoAnimation);
    return chart;
}

// (1)
QCategoryAxis* valueAxis(const QList<Money>& figures) {
    // chartScale gives the round low, high and step, and a label goes at each step from low on.
    // For example, low -1000, step 500 and steps() of 6 give labels -1000, -500, 0, 500, 1000,
    // 1500 and 2000.
    const ChartScale scale = chartScale(figures);
    auto* axis = new QCategoryAxis;
    axis->setLabelsFont(platform::fontFor(kFace, 9));
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // A category axis labels the end value of each category, so starting one step below low makes
    // the first category end exactly at low, and low gets its label like every other step.
    axis->setStartValue(scale.low - scale.step);
    for (int i = 0; i <= scale.steps(); ++i) {
        const double value = scale.low + i * scale.step;
        // Each label is the step value rounded to a whole amount and shown through amountCaption;
        // the same double is the category's end value, so each label sits on its grid line.
        axis->append(amountCaption(Money::fromWhole(std::llround(value))), value);
    }
    // The visible range is the scale itself; the extra step below low only closes the first
    // category.
    axis->setRange(scale.low, scale.high);
    axis->setGridLineVisible(true);
    return axis;
}

// Categories keep the order of captions, which must match the index order of the values drawn
// against them.
QBarCategoryAxis* categoryAxis(const QStringList& captions) {
    auto* axis = new QBarCategoryAxis;
    axis->append(captions);
    axis->setLabelsFont(platform::fontFor(kFace, 9));
    return axis;
}

// One caption per period, in the company's date form and in the order of periods.
QStringList periodCaptions(const QList<Period>& periods, const shell::CompanySettings& s) {
    QStringList captions;
    for (const Period& p : periods)
        captions.append(periodCaption(p, s));
    return captions;
}

// Tooltip text: the name, a space, the period caption, a full-width colon, then the exact amount.
QString tipText(const QString& name, const QString& when, Money amount) {
    return name + u' ' + when + QStringLiteral("：") + exactAmount(amount);
}

// (2) A bar set whose bars tell their figure and open their ledger.
QBarSet* barSet(const QString& label, const QColor& colour, const QList<Money>& values,
                const ChartHooks& hooks, std::function<QString(int)> tip,
                std::function<LedgerTarget(int)> target) {
    auto* set = new QBarSet(label);
    set->setColor(colour);
    // The border is a darker shade of the fill (factor 130), so bars stay apart when sets sit side
    // by side.
    set->setBorderColor(colour.darker(130));
    for (const Money& v : values)
        set->append(v.toStored());
    // Handlers are connected only for the hooks given, so a chart built without hooks reacts to
    // neither hovering nor clicks. The set is the connection's context, so the connection ends
    // when the set is deleted.
    if (hooks.tip)
        QObject::connect(set, &QBarSet::hovered, set, [tipHook = hooks.tip, tip](bool on, int i) {
            // Entering a bar sends tip(i) for that bar's index; leaving sends an empty text.
            tipHook(on ? tip(i) : QString());
        });
    if (hooks.open)
        QObject::connect(set, &QBarSet::clicked, set,
                         [open = hooks.open, target](int i) { open(target(i)); });
    return set;
}

QLineSeries* line(const Series& series, const QString& label, const QColor& colour, bool dashed,
                  const QList<Period>& periods, const shell::CompanySettings& s,
                  const ChartHooks& hooks) {
    auto* l = new QLineSeries;
    l->setName(label);
    // A 2-pixel pen, dashed when asked (last year's lines), with the points shown so they can be
    // hovered and clicked.
    QPen pen(colour);
    pen.setWidthF(2);
    if (dashed)
        pen.setStyle(Qt::DashLine);
    l->setPen(pen);
    l->setPointsVisible(true);
    // The x of each point is its index, so point i lines up with category caption i.
    for (int i = 0; i < series.values.size(); ++i)
        l->append(i, series.values[i].toStored());
    const int n = int(series.values.size());
    // Hover and click report a position, not an index, so x is rounded to the nearest index and
    // held within 0 to n-1. For example, x 2.4 gives 2, and with 12 values, x 11.6 rounds to 12
    // and is held at 11.
    auto indexOf = [n](const QPointF& p) { return std::clamp(int(std::lround(p.x())), 0, n - 1); };
    if (hooks.tip)
        QObject::connect(
            l, &QLineSeries::hovered, l,
            [tipHook = hooks.tip, series, periods, s, label, indexOf](const QPointF& p, bool on) {
                // The lambda holds copies of the series, periods, settings and label, so it does
                // not depend on the Dashboard after the chart is built.
                const int i = indexOf(p);
                tipHook(on ? tipText(label, periodCaption(periods[i], s), series.values[i])
                           : QString());
            });
    // A series with no accounts gets no click handler, so its points open nothing.
    if (hooks.open && !series.accounts.isEmpty())
        QObject::connect(
            l, &QLineSeries::clicked, l,
            [open = hooks.open, accounts = series.accounts, periods, indexOf](const QPointF& p) {
                const int i = indexOf(p);
                // A point opens a single period: the same period is both from and to.
                open(ledgerTarget(accounts, periods[i], periods[i]));
            });
    return l;
}

// The series must join the chart before attachAxis, and the caller has already added both axes; Qt
// Charts attaches only an axis and a series that belong to the same chart.
void attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

// --- The five charts ---

QChart* incomeChart(const Dashboard& d, const shell::CompanySettings& s, const ChartHooks& hooks) {
    // For each figure there is this year's bar set and then, when last year is present, last
    // year's paler set, so each period shows up to six bars side by side.
    QChart* chart = newChart(title::income(d.year, s));
    auto* bars = new QBarSeries;
    QList<Money> all;
    // Refers to a figure's two-year array: index 0 is this year, 1 is last year.
    struct Figure {
        const std::array<Series, 2>& series;
        QColor colour, lastColour;
    };
    const Figure figures[] = {{d.revenue, kRevenue, kRevenueLast},
                              {d.expenses, kExpenses, kExpensesLast},
                              {d.netIncome, kNet, kNetLast}};
    for (const Figure& f : figures) {
        // One pass without last year and two with it, as invariant (3) requires.
        for (int y = 0; y < (d.hasLastYear ? 2 : 1); ++y) {
            const Series& series = f.series[y];
            // Last year's sets take their tooltips and clicks from last year's periods, while the
            // axis captions come from this year's periods. So bar i of a last-year set names and
            // opens last year's period i.
            const QList<Period>& periods = y == 0 ? d.periods : d.lastPeriods;
            const QString label =
                (y == 0 ? yearCaption(d.year, s) : yearCaption(d.year - 1, s)) + series.name;
            bars->append(barSet(
                label, y == 0 ? f.colour : f.lastColour, series.values, hooks,
                [series, periods, s, label](int i) {
                    return tipText(label, periodCaption(periods[i], s), series.values[i]);
                },
                [series, periods](int i) {
                    return ledgerTarget(series.accounts, periods[i], periods[i]);
                }));
            // Every drawn value goes into the scale, so both years fit on one axis.
            all += series.values;
        }
    }
    auto* x = categoryAxis(periodCaptions(d.periods, s));
    auto* y = valueAxis(all);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    attach(chart, bars, x, y);
    return chart;
}

QChart* cashChart(const Dashboard& d, const shell::CompanySettings& s, const ChartHooks& hooks) {
    // One solid line per cash series, all on a single scale built from every series' values.
    QChart* chart = newChart(title::cash(d.year, s));
    auto* x = categoryAxis(periodCaptions(d.periods, s));
    QList<Money> all;
    for (const Series& series : d.cash)
        all += series.values;
    auto* y = valueAxis(all);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    int colour = 0;
    for (const Series& series : d.cash)
        attach(chart,
               line(series, series.name, kLines[colour++ % std::size(kLines)], false, d.periods, s,
                    hooks),
               x, y);
    return chart;
}

QChart* receivablesChart(const Dashboard& d, const shell::CompanySettings& s,
                         const ChartHooks& hooks) {
    // Receivables use the revenue colour and payables the expense colour; last year's two lines
    // are dashed in the same colours.
    QChart* chart = newChart(title::receivables(d.year, s));
    auto* x = categoryAxis(periodCaptions(d.periods, s));
    QList<Money> all;
    const int years = d.hasLastYear ? 2 : 1;
    for (int y = 0; y < years; ++y)
        all += d.receivables[y].values + d.payables[y].values;
    auto* y = valueAxis(all);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (int year = 0; year < years; ++year) {
        const QList<Period>& periods = year == 0 ? d.periods : d.lastPeriods;
        // d.year - year gives this year's caption for year 0 and last year's for year 1.
        const QString when = yearCaption(d.year - year, s);
        attach(chart,
               line(d.receivables[year], when + d.receivables[year].name, kRevenue, year == 1,
                    periods, s, hooks),
               x, y);
        attach(chart,
               line(d.payables[year], when + d.payables[year].name, kExpenses, year == 1, periods,
                    s, hooks),
               x, y);
    }
    return chart;
}

QChart* topExpensesChart(const Dashboard& d, const shell::CompanySettings& s,
                         const ChartHooks& hooks) {
    QChart* chart = newChart(title::topExpenses(d, s));
    // Horizontal bars are listed from the bottom up: the largest goes last, to the top.
    QList<RankedAccount> ranked = d.topExpenses;
    std::reverse(ranked.begin(), ranked.end());
    QStringList names;
    QList<Money> values;
    for (const RankedAccount& a : ranked) {
        // The caption is the account number and name; an account with no name shows its number in
        // place of the name.
        names.append(a.num_1 + u' ' + (a.name.isEmpty() ? a.num_1 : a.name));
        values.append(a.amount);
    }
    // Tooltips and clicks cover the year to date, from the first period to the current one, and
    // the caption joins the two period captions with a wave dash.
    const Period first = d.periods.first(), last = d.current();
    const QString when = periodCaption(first, s) + QStringLiteral("～") + periodCaption(last, s);
    auto* bars = new QHorizontalBarSeries;
    bars->append(barSet(
        yearCaption(d.year, s) + QStringLiteral("累計費用"), kExpenses, values, hooks,
        [names, values, when](int i) { return tipText(names[i], when, values[i]); },
        [ranked, first, last](int i) { return ledgerTarget(ranked[i].accounts, first, last); }));
    // A single bar set needs no legend.
    chart->legend()->setVisible(false);
    auto* y = categoryAxis(names);
    // For horizontal bars the value axis runs along the bottom and the category axis on the left.
    auto* x = valueAxis(values);
    chart->addAxis(y, Qt::AlignLeft);
    chart->addAxis(x, Qt::AlignBottom);
    attach(chart, bars, x, y);
    return chart;
}

QChart* currentMonthChart(const Dashboard& d, const shell::CompanySettings& s,
                          const ChartHooks& hooks) {
    // Two bar sets per row: the current period in the revenue colour and the compared period from
    // last year in its paler shade.
    QChart* chart = newChart(title::currentMonth(d, s));
    QList<Comparison> rows = d.currentMonth;
    // Reversed like the top expenses, so the first comparison ends up at the top.
    std::reverse(rows.begin(), rows.end());
    QStringList names;
    QList<Money> now, then, all;
    for (const Comparison& c : rows) {
        const QString change = changeCaption(c.changePercent);
        // A row whose change caption is empty shows only its name.
        names.append(change.isEmpty() ? c.name : c.name + QStringLiteral(" (") + change + u')');
        now.append(c.current);
        then.append(c.previous);
    }
    // Both columns feed the scale, so the longer bar of each row fits.
    all = now + then;
    const Period& current = d.current();
    const Period& previous = d.lastPeriods.at(d.currentPeriod - 1);
    auto* bars = new QHorizontalBarSeries;
    const QString nowCaption = periodCaption(current, s), thenCaption = periodCaption(previous, s);
    bars->append(barSet(
        nowCaption, kRevenue, now, hooks,
        [rows, nowCaption](int i) { return tipText(rows[i].name, nowCaption, rows[i].current); },
        [rows, current](int i) { return ledgerTarget(rows[i].accounts, current, current); }));
    bars->append(barSet(
        thenCaption, kRevenueLast, then, hooks,
        [rows, thenCaption](int i) { return tipText(rows[i].name, thenCaption, rows[i].previous); },
        [rows, previous](int i) { return ledgerTarget(rows[i].accounts, previous, previous); }));
    auto* y = categoryAxis(names);
    auto* x = valueAxis(all);
    chart->addAxis(y, Qt::AlignLeft);
    chart->addAxis(x, Qt::AlignBottom);
    attach(chart, bars, x, y);
    return chart;
}

} // namespace

QChart* makeChart(ChartKind kind, const Dashboard& d, const shell::CompanySettings& settings,
                  const ChartHooks& hooks) {
    switch (kind) {
    case ChartKind::Income:
        return incomeChart(d, settings, hooks);
    case ChartKind::Cash:
        return cashChart(d, settings, hooks);
    case ChartKind::Receivables:
        return receivablesChart(d, settings, hooks);
    case ChartKind::TopExpenses:
        return topExpensesChart(d, settings, hooks);
    case ChartKind::CurrentMonth:
        return currentMonthChart(d, settings, hooks);
    }
    // Reached only for a ChartKind value outside the five named ones.
    return nullptr;
}

} // namespace dashboard::ui
