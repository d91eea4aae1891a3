// dashboard_test.cpp: the dashboard's figures (and the CSV that carries them) against the
// income statement and the balance sheet of the same periods, over two years of vouchers
// with a closing between them; periods of an accounting year that starts in July.

#include "dashboard/dashboard.h"

#include <QHash>

#include "dashboard/dashboardstore.h"
#include "dashboard/dashboardtext.h"
#include "statements/incomestatement.h"
#include "statements/incomestatementstore.h"
#include "tests/statements/balancesheetfixture.h"

namespace {

using core::Money;
using dashboard::Dashboard;
using statements::BalanceSheetLevel;
using vouchers::VoucherKind;

// Zero-pads to two digits, so 3 becomes "03", for the month and period parts of keys.
QString two(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Uses the balance-sheet fixture's helpers add, company(), sheet, writeClosing, useJulyYear and
// m_session to post vouchers and read statements, then compares them with what the dashboard
// builds from the same company.
class DashboardTest : public testing_support::BalanceSheetFixture {
protected:
    // A month of trading: sales on account with a return, purchases on account, wages from
    // the bank, interest both ways, collections and payments; a loss in May and August (a
    // large repair), income tax in December.
    void tradeMonth(int year, int month) {
        const QString day = QString::number(year) + two(month) + "15";
        // The sale grows with month and year so each period's revenue differs; March 2010 is 40000
        // + 4500 + 700 = 45200.
        const QString sale = QString::number(40000 + month * 1500 + (year - 2009) * 700);
        auto t = [&](const QStringList& lines) { add(VoucherKind::Transfer, day, lines); };
        // The capital is posted once, on the first trading day, and gives the bank account its
        // opening funds.
        if (year == 2009 && month == 1)
            t({"借|1113|001||capital|800000", "貸|3111|000||c|800000"});
        t({"借|1141|000||sale|" + sale, "貸|4111|000||s|" + sale});
        t({"借|4171|000||return|700", "貸|1141|000||r|700"});
        t({"借|5121|000||stock|18000", "貸|2141|000||supplier|18000"});
        t({"借|6111|000|000|wages|9000", "借|6112|000|000|ads|1234.5",
           "貸|1113|001||bank|10234.5"});
        t({"借|1113|002||interest|310", "貸|7111|000||i|310"});
        t({"借|7211|000||interest|95", "貸|1111|000||cash|95"});
        t({"借|1113|001||collect|25000", "貸|1141|000||c|25000"});
        t({"借|2141|000||pay|15000", "貸|1113|002||p|15000"});
        // A 90000 repair outweighs a month's margin, so May and August end in a loss, which the
        // aLossMonth check later depends on.
        if (month == 5 || month == 8)
            t({"借|6114|000|000|repair|90000", "貸|1113|001||b|90000"});
        if (month == 12)
            t({"借|8111|000||tax|4000", "貸|2161|000||t|4000"});
    }

    // On failure the error detail is recorded and a default Dashboard is returned, so the test
    // goes on and reports its mismatches instead of dereferencing an error.
    Dashboard build(int year, const QDate& today) {
        dashboard::DashboardStore store(company());
        auto d = dashboard::buildDashboard(store, m_session.settings, {year, today, {}, {}});
        EXPECT_TRUE(d) << (d ? "" : d.error().detail.toStdString());
        return d ? *d : Dashboard();
    }

    // The income statement's revenue base and net income of one period key.
    std::pair<Money, Money> statementOf(const QString& key) {
        statements::IncomeStatementStore store(company());
        // Both ends of the range are the same key, so the figures cover that single period.
        const statements::PeriodRange period{key, key, {}, {}};
        auto rows = store.actualRows(statements::AccountLevel::Detail, period);
        auto captions = store.classCaptions();
        auto base = store.actualRevenueBase(period);
        EXPECT_TRUE(rows && captions && base);
        std::vector<statements::StatementRow> statementRows;
        for (const statements::IncomeRow& row : *rows)
            statementRows.push_back(statements::statementRowOf(row, false, *captions));
        // Net income comes from the same assemble step the income statement uses, with the revenue
        // base passed in, so this pair is the reference the dashboard must match.
        return {*base, statements::assembleStatement(statementRows, {}, {*base, {}}).netIncome()};
    }

    // Σ of the balance sheet's sub-account lines of some accounts at a month end.
    Money balanceOf(const statements::BalanceSheet& sheet, const QStringList& accounts) {
        // A default Money is zero. Lines match either on "num_1/num_2" or on num_1 alone, so
        // {"1141"} sums every sub-account while {"1111/000"} picks one.
        Money sum;
        for (const statements::BalanceSheetLine& l : sheet.column.lines)
            if (accounts.contains(l.Num_1 + u'/' + l.Num_2) || accounts.contains(l.Num_1))
                sum += l.Moneys;
        return sum;
    }
};

// Twelve months of 2009, the closing, then three months of 2010; building with today = 20 March
// 2010 must put the dashboard in period 3.
TEST_F(DashboardTest, CsvFiguresEqualTheStatementsOfTheSamePeriodsAcrossAClosing) {
    for (int m = 1; m <= 12; ++m)
        tradeMonth(2009, m);
    writeClosing(2009);
    for (int m = 1; m <= 3; ++m)
        tradeMonth(2010, m);

    const Dashboard d = build(2010, QDate(2010, 3, 20));
    ASSERT_TRUE(d.hasLastYear);
    EXPECT_EQ(d.currentPeriod, 3);

    // The CSV, keyed by chart, series, year and period.
    QHash<QString, QString> csv;
    // The first row is skipped as the header. Columns 0 to 3 form the lookup key (chart, series,
    // year, period) and column 5 holds the figure; column 4 is not read here.
    const QList<QStringList> rows = dashboard::dashboardCsvRows(d, m_session.settings);
    for (const QStringList& row : rows.mid(1))
        csv.insert(row[0] + u'|' + row[1] + u'|' + row[2] + u'|' + row[3], row[5]);
    // An absent key is reported as a failure and yields an empty string, which then fails the
    // comparison as well.
    auto figure = [&](const char* chart, const QString& series, int year, int period) {
        const QString key = QString::fromUtf8(chart) + u'|' + series + u'|' +
                            QString::number(year) + u'|' + two(period);
        EXPECT_TRUE(csv.contains(key)) << key.toStdString();
        return csv.value(key);
    };

    bool aLossMonth = false;
    for (int year : {2009, 2010}) {
        for (int p = 1; p <= 12; ++p) {
            const auto [base, net] = statementOf(QString::number(year) + two(p));
            const std::string where = std::to_string(year) + "/" + std::to_string(p);
            EXPECT_EQ(figure("損益", "營業收入", year, p), base.toPlainText()) << where;
            EXPECT_EQ(figure("損益", "本期淨利(損)", year, p), net.toPlainText()) << where;
            // The cost-and-expense series must equal revenue base minus net income of the same
            // period.
            EXPECT_EQ(figure("損益", "成本費用", year, p), (base - net).toPlainText()) << where;
            aLossMonth = aLossMonth || net < Money();

            const statements::BalanceSheet sheet =
                this->sheet(BalanceSheetLevel::Detail, QString::number(year) + two(p));
            EXPECT_EQ(figure("應收應付", "應收帳款", year, p),
                      balanceOf(sheet, {"1141", "1149"}).toPlainText())
                << where;
            EXPECT_EQ(figure("應收應付", "應付帳款", year, p),
                      balanceOf(sheet, {"2141"}).toPlainText())
                << where;
            // The cash and bank series are compared for 2010 only, including months after the last
            // voucher, where the month-end balances carry forward.
            if (year == 2010) {
                EXPECT_EQ(figure("現金及銀行存款", "庫存現金", year, p),
                          balanceOf(sheet, {"1111/000"}).toPlainText())
                    << where;
                EXPECT_EQ(figure("現金及銀行存款", "銀行存款-臺灣銀行", year, p),
                          balanceOf(sheet, {"1113/001"}).toPlainText())
                    << where;
                EXPECT_EQ(figure("現金及銀行存款", "銀行存款-第一銀行", year, p),
                          balanceOf(sheet, {"1113/002"}).toPlainText())
                    << where;
            }
        }
    }
    // Confirms that at least one checked period had a negative net income, so the loss case was
    // really compared.
    EXPECT_TRUE(aLossMonth);

    // The largest expense of the year to date, and the current month against last year's.
    ASSERT_FALSE(d.topExpenses.isEmpty());
    // Purchases on 5121 are the largest expense of the year to date: three months of 18000 make
    // 54000, against 27000 of wages on 6111.
    EXPECT_EQ(d.topExpenses.first().num_1, "5121");
    EXPECT_EQ(d.topExpenses.first().amount, Money::fromWhole(3 * 18000));
    ASSERT_EQ(d.currentMonth.size(), 6);
    const dashboard::Comparison& revenue = d.currentMonth.first();
    EXPECT_EQ(revenue.current, statementOf("201003").first);
    EXPECT_EQ(revenue.previous, statementOf("200903").first);
    ASSERT_TRUE(revenue.changePercent);
    // The change is (current - previous) / previous * 100, compared through stored doubles within
    // 1e-9.
    EXPECT_NEAR(*revenue.changePercent,
                (revenue.current.toStored() - revenue.previous.toStored()) /
                    revenue.previous.toStored() * 100,
                1e-9);
}

// With the year starting in July 2009, period 01 is July 2009 and period 09 is March 2010. The
// captions show the calendar month with its era year, 98/07 and 99/03, and period 09 ends on
// 20100331.
TEST_F(DashboardTest, AJulyYearKeysItsPeriodsAndShowsCalendarMonths) {
    useJulyYear("2009");
    add(VoucherKind::Transfer, "20090715", {"借|1111|000||x|500", "貸|4111|000||s|500"});
    add(VoucherKind::Transfer, "20100310", {"借|6111|000|000|w|200", "貸|1111|000||c|200"});

    const Dashboard d = build(2009, QDate(2010, 3, 20));
    ASSERT_EQ(d.periods.size(), 12);
    EXPECT_EQ(d.periods[0].key(), "200901");
    EXPECT_EQ(d.periods[8].key(), "200909");
    EXPECT_EQ(dashboard::periodCaption(d.periods[0], m_session.settings), "98/07");
    EXPECT_EQ(dashboard::periodCaption(d.periods[8], m_session.settings), "99/03");
    EXPECT_EQ(d.periods[8].lastDay(), "20100331");
    // Today, 20 March 2010, falls in period 9.
    EXPECT_EQ(d.currentPeriod, 9);
    EXPECT_EQ(d.revenue[0].values[0], Money::fromWhole(500));
    // The only March 2010 voucher is 200 of wages, so period 9 (index 8) nets -200.
    EXPECT_EQ(d.netIncome[0].values[8], Money::fromWhole(-200));
    // Cash holds the 500 received less the 200 paid, 300 by the last period (index 11).
    EXPECT_EQ(d.cash.first().values[11], Money::fromWhole(300));
    // No rows a year earlier: no last year beside it, in the charts or the CSV.
    EXPECT_FALSE(d.hasLastYear);
    for (const QStringList& row : dashboard::dashboardCsvRows(d, m_session.settings)) {
        if (row[0] == "損益") {
            EXPECT_EQ(row[2], "2009");
        }
    }
}

} // namespace
