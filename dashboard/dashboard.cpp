// dashboard.cpp: the dashboard's figures from the month rows (contract in dashboard.h).
// Invariants:
//   (1) The income figures of a period use only the rows of its own key; "00" rows never count
//       as income.
//   (2) A balance is the running sum from the start of the latest closing: a "00" key resets
//       every balance before its rows are added, exactly as the balance sheet starts at the
//       carried-forward date.
//   (3) Sums are exact (Money); nothing is rounded here.
// SQL: dashboardstore.cpp. Charts: ui/dashboardcharts.cpp. CSV: dashboardcsv.cpp.

#include "dashboard/dashboard.h"

#include <algorithm>
#include <functional>
#include <map>

#include <QHash>
#include <QSet>

#include "dashboard/dashboardstore.h"
#include "shell/companysettings.h"

namespace dashboard {

namespace {

using core::Money;

// Zero-pads to two digits: 7 becomes "07".
QString two(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A StartM that is no number 1..12 counts as January here.
int startMonthOf(const shell::CompanySettings& settings) {
    bool ok = false;
    const int m = settings.StartM.toInt(&ok);
    return ok && m >= 1 && m <= 12 ? m : 1;
}

// Codes compare trimmed and upper-cased, so " 1101a" and "1101A" match.
QString upper(const QString& code) {
    return code.trimmed().toUpper();
}

// Orders by general account, then sub-account, then group, so walking a Balances map goes account
// by account.
struct AccountKey {
    QString num_0, num_1, num_2;
    friend bool operator<(const AccountKey& a, const AccountKey& b) {
        return std::tie(a.num_1, a.num_2, a.num_0) < std::tie(b.num_1, b.num_2, b.num_0);
    }
};

using Balances = std::map<AccountKey, Money>; // debit-positive

AccountKey keyOf(const QString& num_0, const QString& num_1, const QString& num_2) {
    return {num_0.trimmed(), upper(num_1), upper(num_2)};
}

// The balance sheet's sign: assets debit-positive, everything else credit-positive.
Money signedBalance(const AccountKey& account, Money debitPositive) {
    // A liability account with credits of 500 holds -500 debit-positive and shows as 500.
    return account.num_1.startsWith(u'1') ? debitPositive : -debitPositive;
}

// --- Income figures of one period ---

struct IncomeFigures {
    // base is the credit net of accounts whose num_1 starts with '4'; the others sum by group
    // (num_0), with the cost and expense fields held debit-positive.
    Money base, r, c5, e6, t8, n71, n72;
    Money netIncome() const { return r - c5 - e6 - n72 + n71 - t8; }
};

// A row counts in base by its general account and in at most one group field by its group: group
// "5110" with debit 300 adds 300 to c5; groups starting '7' other than 71 and 72 add to no group
// field.
void addIncome(IncomeFigures& f, const MonthMovement& row) {
    const Money creditNet = row.credit - row.debit;
    const QString group = row.num_0.trimmed();
    if (row.num_1.startsWith(u'4'))
        f.base += creditNet;
    if (group.startsWith(u'4'))
        f.r += creditNet;
    else if (group.startsWith(u'5'))
        f.c5 -= creditNet;
    else if (group.startsWith(u'6'))
        f.e6 -= creditNet;
    else if (group.startsWith(u'8'))
        f.t8 -= creditNet;
    else if (group.startsWith(QStringLiteral("71")))
        f.n71 += creditNet;
    else if (group.startsWith(QStringLiteral("72")))
        f.n72 -= creditNet;
}

// The groups that go into c5, e6 and n72; tax groups ('8') are left out.
bool isExpenseGroup(const QString& group) {
    return group.startsWith(u'5') || group.startsWith(u'6') ||
           group.startsWith(QStringLiteral("72"));
}

// --- Which accounts a figure takes ---

struct Figure {
    QString name;
    std::function<bool(const AccountKey&)> takes;
    AccountSpan accounts;
};

// The ledger span of the general accounts that `takes` admits among the chart's accounts.
AccountSpan spanOf(const QList<AccountName>& chart,
                   const std::function<bool(const AccountKey&)>& takes,
                   AccountSpan::Ledger ledger) {
    // From and to are the smallest and largest trimmed num_1 admitted; both stay empty when the
    // chart has no admitted account.
    AccountSpan span;
    span.ledger = ledger;
    for (const AccountName& a : chart) {
        if (!takes(keyOf(a.num_0, a.num_1, a.num_2)))
            continue;
        const QString num_1 = a.num_1.trimmed();
        if (span.from1.isEmpty() || num_1 < span.from1)
            span.from1 = num_1;
        if (span.to1.isEmpty() || num_1 > span.to1)
            span.to1 = num_1;
    }
    return span;
}

AccountSpan oneAccount(const QString& num_1, const QString& num_2) {
    AccountSpan span;
    span.ledger = AccountSpan::Ledger::Detail;
    span.from1 = span.to1 = num_1.trimmed();
    span.from2 = span.to2 = num_2.trimmed();
    return span;
}

// Matches case-insensitively; empty when the chart has no such account.
QString nameOf(const QList<AccountName>& chart, const QString& num_1, const QString& num_2) {
    for (const AccountName& a : chart)
        if (upper(a.num_1) == upper(num_1) && upper(a.num_2) == upper(num_2))
            return a.cname;
    return QString();
}

// Cash accounts of the parameters, then the other sub-accounts of their groups.
QList<Figure> cashFigures(const shell::CompanySettings& s, const QList<AccountName>& chart) {
    QList<Figure> figures;
    QSet<QString> seen;
    QSet<QString> groups;
    auto addAccount = [&](const QString& num_1, const QString& num_2) {
        // The key "NUM1/NUM2" keeps an account that is both the debit and the credit parameter, or
        // also a sibling in its group, to one figure; a blank general account adds nothing.
        const QString id = upper(num_1) + u'/' + upper(num_2);
        if (num_1.trimmed().isEmpty() || seen.contains(id))
            return;
        seen.insert(id);
        QString name = nameOf(chart, num_1, num_2);
        // Without a chart name the figure is called by its codes, "num_1 num_2".
        if (name.isEmpty())
            name = num_1.trimmed() + u' ' + num_2.trimmed();
        const QString n1 = upper(num_1), n2 = upper(num_2);
        figures.append({name,
                        [n1, n2](const AccountKey& k) { return k.num_1 == n1 && k.num_2 == n2; },
                        oneAccount(num_1, num_2)});
    };
    // Debit parameter first, then credit; a parameter account missing from the chart still gets a
    // figure but adds no group.
    for (const auto& [num_1, num_2] : {std::pair{s.Dnum1, s.Dnum2}, std::pair{s.Cnum1, s.Cnum2}}) {
        addAccount(num_1, num_2);
        for (const AccountName& a : chart)
            if (upper(a.num_1) == upper(num_1) && upper(a.num_2) == upper(num_2))
                groups.insert(a.num_0.trimmed());
    }
    // Then every other sub-account of those groups, in chart order, leaving out the "000" rows.
    for (const AccountName& a : chart)
        if (groups.contains(a.num_0.trimmed()) && a.num_2.trimmed() != QStringLiteral("000"))
            addAccount(a.num_1, a.num_2);
    return figures;
}

QStringList groupsNamed(const QHash<QString, QString>& groupNames, const QString& name,
                        const QString& fallback) {
    QStringList groups;
    // Keys of one character are passed over; several matches come back sorted, none gives the
    // single fallback group.
    for (auto it = groupNames.begin(); it != groupNames.end(); ++it)
        if (it.value() == name && it.key().size() > 1)
            groups.append(it.key());
    groups.sort();
    return groups.isEmpty() ? QStringList{fallback} : groups;
}

Figure groupFigure(const QString& name, QStringList groups, const QList<AccountName>& chart) {
    for (QString& g : groups)
        g = g.trimmed();
    // Compares the trimmed group with the key's num_0, which keyOf trims but does not upper-case.
    auto takes = [groups](const AccountKey& k) { return groups.contains(k.num_0); };
    return {name, takes, spanOf(chart, takes, AccountSpan::Ledger::GeneralWithDetail)};
}

int currentPeriodOf(const QList<Period>& periods, const QDate& today) {
    // Returns a 1-based index: an invalid today, or one after the last period, gives the last; one
    // before the first gives 1. Periods July 2009 to June 2010 and today 2010-03-15 give 9.
    // periods must not be empty.
    const QDate first(periods.first().calendarYear, periods.first().calendarMonth, 1);
    const QDate last(periods.last().calendarYear, periods.last().calendarMonth, 1);
    const QDate month(today.year(), today.month(), 1);
    if (!today.isValid() || month > last)
        return int(periods.size());
    if (month < first)
        return 1;
    for (int i = 0; i < periods.size(); ++i)
        if (periods[i].calendarYear == today.year() && periods[i].calendarMonth == today.month())
            return i + 1;
    return int(periods.size());
}

// Percent change against the size of the previous amount: 150 after -100 is +250%, so a rise reads
// positive even from a loss. Nothing when previous is zero.
std::optional<double> changeOf(Money current, Money previous) {
    if (previous.isZero())
        return std::nullopt;
    return double(current.units() - previous.units()) / double(previous.abs().units()) * 100.0;
}

} // namespace

// --- Periods ---

QString Period::firstDay() const {
    return QString::number(calendarYear) + two(calendarMonth) + QStringLiteral("01");
}

QString Period::lastDay() const {
    const QDate first(calendarYear, calendarMonth, 1);
    // The day before the next month's first: 2008-02 gives "20080229".
    return first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyyMMdd"));
}

QList<Period> periodsOf(int year, const shell::CompanySettings& settings) {
    const int startM = startMonthOf(settings);
    QList<Period> periods;
    for (int p = 1; p <= 12; ++p) {
        Period period;
        // Period p lies startM - 1 + p - 1 months after January of `year`: with StartM 7, p 7 is
        // 2010-01 for 2009. Year 2 keys it 2009/"07", any other `Year` 2010/"01".
        period.calendarMonth = (startM - 1 + p - 1) % 12 + 1;
        period.calendarYear = year + (startM - 1 + p - 1) / 12;
        if (settings.Year == 2) {
            period.years = QString::number(year);
            period.months = two(p);
        } else {
            period.years = QString::number(period.calendarYear);
            period.months = two(period.calendarMonth);
        }
        periods.append(period);
    }
    return periods;
}

LedgerTarget ledgerTarget(const AccountSpan& accounts, const Period& first, const Period& last) {
    return {accounts, first.firstDay(), last.lastDay()};
}

// --- The whole dashboard ---

core::Result<Dashboard> buildDashboard(const DashboardStore& store,
                                       const shell::CompanySettings& settings,
                                       const DashboardRequest& request) {
    Dashboard d;
    d.year = request.year;
    d.periods = periodsOf(request.year, settings);
    d.lastPeriods = periodsOf(request.year - 1, settings);
    d.currentPeriod = currentPeriodOf(d.periods, request.today);

    // Each store read's failure ends the build with that Error as it is.
    auto chart = store.accounts();
    if (!chart)
        return chart.error();
    auto groupNames = store.groupNames();
    if (!groupNames)
        return groupNames.error();
    auto closings = store.closingYears();
    if (!closings)
        return closings.error();

    // The walk spans last year's first key to this year's last key.
    const QString firstKey = d.lastPeriods.first().key();
    const QString lastKey = d.periods.last().key();
    // Ends as the last closing, in the order closingYears() returns them, whose "yyyy00" key is at
    // or before firstKey; empty when there is none.
    QString startKey;
    for (const QString& year : *closings)
        if (year + QStringLiteral("00") <= firstKey)
            startKey = year + QStringLiteral("00");
    auto before = store.balancesBefore(startKey, firstKey);
    if (!before)
        return before.error();
    // The walk below eats these rows with one cursor in ascending key order, so they must come
    // grouped and sorted by key.
    auto movements = store.movements(firstKey, lastKey);
    if (!movements)
        return movements.error();

    // The figures and the accounts they take.
    const QList<Figure> cash = cashFigures(settings, *chart);
    // Groups asked for in the request win; else the groups so named in the group names; else "114"
    // (for payables "214").
    const Figure receivables = groupFigure(
        QStringLiteral("應收帳款"),
        request.receivableGroups.isEmpty()
            ? groupsNamed(*groupNames, QStringLiteral("應收帳款"), QStringLiteral("114"))
            : request.receivableGroups,
        *chart);
    const Figure payables = groupFigure(
        QStringLiteral("應付帳款"),
        request.payableGroups.isEmpty()
            ? groupsNamed(*groupNames, QStringLiteral("應付帳款"), QStringLiteral("214"))
            : request.payableGroups,
        *chart);
    // Admits an account whose general code starts with one of the given digits.
    auto classes = [](const QString& digits) {
        return [digits](const AccountKey& k) {
            return !k.num_1.isEmpty() && digits.contains(k.num_1.front());
        };
    };
    const AccountSpan revenueSpan =
        spanOf(*chart, classes(QStringLiteral("4")), AccountSpan::Ledger::General);
    const AccountSpan expenseSpan =
        spanOf(*chart, classes(QStringLiteral("5678")), AccountSpan::Ledger::General);
    const AccountSpan incomeSpan =
        spanOf(*chart, classes(QStringLiteral("45678")), AccountSpan::Ledger::General);

    // Walk the keys in order: income per displayed key, balances at every displayed key.
    const QList<Period> all = d.lastPeriods + d.periods;
    // Indexes 0..11 are last year's periods and 12..23 this year's.
    QHash<QString, int> indexOfKey;
    for (int i = 0; i < all.size(); ++i)
        indexOfKey.insert(all[i].key(), i);
    std::vector<IncomeFigures> income(all.size());
    std::vector<std::vector<Money>> cashAt(cash.size(), std::vector<Money>(all.size()));
    std::vector<Money> receivablesAt(all.size()), payablesAt(all.size());
    std::map<QString, Money> expensesByAccount; // this year, periods 01..current
    QSet<int> periodsWithRows;

    Balances balances;
    for (const AccountBalance& b : *before)
        balances[keyOf(b.num_0, b.num_1, b.num_2)] += b.debit - b.credit;
    // Sums, sign by signedBalance, every balance whose account the figure takes.
    auto sumOf = [&balances](const Figure& f) {
        Money sum;
        for (const auto& [account, balance] : balances)
            if (f.takes(account))
                sum += signedBalance(account, balance);
        return sum;
    };
    // Records the figures' balances at the end of a displayed key.
    auto snapshot = [&](int index) {
        for (int c = 0; c < cash.size(); ++c)
            cashAt[c][index] = sumOf(cash[c]);
        receivablesAt[index] = sumOf(receivables);
        payablesAt[index] = sumOf(payables);
    };

    QStringList keys;
    for (const Period& p : all)
        keys.append(p.key());
    // Keys with rows but not displayed, such as the "00" of a closing, join so their rows still
    // move balances. Four-digit years and two-digit months make text order the time order; sort
    // and unique drop repeats.
    for (const MonthMovement& m : *movements)
        if (!indexOfKey.contains(m.key) && (keys.isEmpty() || keys.back() != m.key))
            keys.append(m.key);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

    qsizetype row = 0;
    const QList<MonthMovement>& rows = *movements;
    for (const QString& key : keys) {
        // Clears only when the "00" key has rows, so a key without rows keeps the balances read
        // before.
        if (key.endsWith(QStringLiteral("00")) && row < rows.size() && rows[row].key == key)
            balances.clear(); // (2)
        // -1 for a key not displayed: its rows change balances but no income.
        const int index = indexOfKey.value(key, -1);
        for (; row < rows.size() && rows[row].key == key; ++row) {
            const MonthMovement& m = rows[row];
            balances[keyOf(m.num_0, m.num_1, m.num_2)] += m.debit - m.credit;
            if (index < 0)
                continue;
            periodsWithRows.insert(index);
            addIncome(income[index], m);
            // Index 12 is this year's period 1, index 14 period 3; last year's indexes give 0 or
            // less and so skip the expense ranking.
            const int thisYearPeriod = index - int(d.lastPeriods.size()) + 1;
            if (thisYearPeriod >= 1 && thisYearPeriod <= d.currentPeriod &&
                isExpenseGroup(m.num_0.trimmed()))
                expensesByAccount[upper(m.num_1)] += m.debit - m.credit;
        }
        // After every row of the key, so a displayed key without rows repeats the balance before
        // it.
        if (index >= 0)
            snapshot(index);
    }

    // Series of both years.
    const int n = int(d.periods.size());
    for (int y = 0; y < 2; ++y) {
        // Slot 0 is this year (indexes n..2n-1), slot 1 last year.
        const int offset = y == 0 ? n : 0;
        d.revenue[y] = {QStringLiteral("營業收入"), {}, revenueSpan};
        d.expenses[y] = {QStringLiteral("成本費用"), {}, expenseSpan};
        d.netIncome[y] = {QStringLiteral("本期淨利(損)"), {}, incomeSpan};
        d.receivables[y] = {receivables.name, {}, receivables.accounts};
        d.payables[y] = {payables.name, {}, payables.accounts};
        for (int i = 0; i < n; ++i) {
            const IncomeFigures& f = income[offset + i];
            d.revenue[y].values.append(f.base);
            d.netIncome[y].values.append(f.netIncome());
            // Everything between revenue and net income: base 1000 with net income 300 gives
            // expenses 700.
            d.expenses[y].values.append(f.base - f.netIncome());
            d.receivables[y].values.append(receivablesAt[offset + i]);
            d.payables[y].values.append(payablesAt[offset + i]);
        }
    }
    // Set when any of last year's periods has a row of its own.
    for (int i = 0; i < n; ++i)
        if (periodsWithRows.contains(i))
            d.hasLastYear = true;
    // Cash series hold this year only.
    for (int c = 0; c < cash.size(); ++c) {
        Series s{cash[c].name, {}, cash[c].accounts};
        for (int i = 0; i < n; ++i)
            s.values.append(cashAt[c][n + i]);
        d.cash.append(s);
    }

    // The ten largest expense accounts of the year to date.
    for (const auto& [num_1, amount] : expensesByAccount)
        if (amount > Money())
            d.topExpenses.append({num_1, nameOf(*chart, num_1, QStringLiteral("000")), amount, [&] {
                                      AccountSpan span = oneAccount(num_1, QString());
                                      span.ledger = AccountSpan::Ledger::GeneralWithDetail;
                                      return span;
                                  }()});
    // Largest first; the stable sort keeps equal amounts in ascending account order from the map.
    std::stable_sort(
        d.topExpenses.begin(), d.topExpenses.end(),
        [](const RankedAccount& a, const RankedAccount& b) { return a.amount > b.amount; });
    if (d.topExpenses.size() > 10)
        d.topExpenses.resize(10);

    // The current period against the same period last year.
    const int now = d.currentPeriod - 1;
    // s[0] is this year and s[1] last year, both at the current period's index (0..11).
    auto compare = [&](const std::array<Series, 2>& s) {
        d.currentMonth.append({s[0].name, s[0].values[now], s[1].values[now],
                               changeOf(s[0].values[now], s[1].values[now]), s[0].accounts});
    };
    compare(d.revenue);
    compare(d.expenses);
    compare(d.netIncome);
    // The cash figures summed: this year at n + now, last year at now.
    Money cashNow, cashThen;
    for (int c = 0; c < cash.size(); ++c) {
        cashNow += cashAt[c][n + now];
        cashThen += cashAt[c][now];
    }
    // The ledger span over every chart account some cash figure takes.
    AccountSpan cashSpan = spanOf(
        *chart,
        [&cash](const AccountKey& k) {
            return std::any_of(cash.begin(), cash.end(),
                               [&k](const Figure& f) { return f.takes(k); });
        },
        AccountSpan::Ledger::GeneralWithDetail);
    // Rows come as revenue, expenses, net income, cash, receivables, payables.
    d.currentMonth.append({QStringLiteral("現金及銀行存款"), cashNow, cashThen,
                           changeOf(cashNow, cashThen), cashSpan});
    compare(d.receivables);
    compare(d.payables);
    return d;
}

} // namespace dashboard
