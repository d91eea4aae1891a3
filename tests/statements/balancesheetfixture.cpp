// balancesheetfixture.cpp: the balance sheet over vouchers, and the rows of a closing.

#include "tests/statements/balancesheetfixture.h"

#include <QSqlQuery>

#include "shell/displaydates.h"
#include "statements/balancesheetstore.h"

namespace testing_support {

using namespace statements;

namespace {

// The marks stored in the DC column of AcACC. The closing's balance query tells debits from
// credits by comparing against kDebit, and its entries write one mark or the other.
const QString kDebit = QStringLiteral("借");
const QString kCredit = QStringLiteral("貸");

} // namespace

// Builds the statement at monthEnd(yyyymm). On failure, EXPECT_TRUE records the error detail but
// lets the test go on with a default BalanceSheet, so later line() lookups on it return nullptr
// instead of crashing.
BalanceSheet BalanceSheetFixture::sheet(BalanceSheetLevel level, const QString& yyyymm) {
    BalanceSheetStore store(company());
    auto built = buildBalanceSheet(store, m_session.settings, level, monthEnd(yyyymm));
    EXPECT_TRUE(built) << built.error().detail.toStdString();
    return built ? *built : BalanceSheet();
}

// Scans the sheet's single column and returns the first line that matches both the account and the
// sub-account. The pointer points into sheet.column.lines, so it is valid only while that sheet
// lives unchanged.
const BalanceSheetLine* BalanceSheetFixture::line(const BalanceSheet& sheet, const QString& num_1,
                                                  const QString& num_2) {
    for (const BalanceSheetLine& l : sheet.column.lines)
        if (l.Num_1 == num_1 && l.Num_2 == num_2)
            return &l;
    return nullptr;
}

// Only the month is filled in; every other field keeps its default. The stored yyyymm goes through
// the session's display conversion, as a user typing into the window would produce it.
BalanceSheetRequest BalanceSheetFixture::request(const QString& yyyymm) const {
    BalanceSheetRequest r;
    r.month = shell::StoredToDisplayMonth(yyyymm, m_session);
    return r;
}

void BalanceSheetFixture::writeClosing(int year) {
    // For year 2009 this gives yearEnd "20091231" and opening "20100101". Every entry's Cdate is
    // yearEnd, whatever its notedate.
    const QString y = QString::number(year), next = QString::number(year + 1);
    const QString yearEnd = y + QStringLiteral("1231"), opening = next + QStringLiteral("0101");
    const shell::CompanySettings& s = m_session.settings;
    auto entry = [&](const QString& num_1, const QString& num_2, const QString& date,
                     const QString& noteno, const QString& memo, core::Money amount) {
        // The sign picks the DC mark and abs() gives the stored amount: -150 is written as a
        // credit of 150. A zero amount would count as a debit.
        const bool debit = amount >= core::Money(); // amount: debit minus credit
        insertRow(QStringLiteral("AcACC"), {{"num_1", num_1},
                                            {"num_2", num_2},
                                            {"notedate", date},
                                            {"notedef", "X"},
                                            {"noteno", noteno},
                                            {"noteseq", "000"},
                                            {"memo", memo},
                                            {"DC", debit ? kDebit : kCredit},
                                            {"Moneys", amount.abs().toStored()},
                                            {"deptno", "000"},
                                            {"prjno", ""},
                                            {"Cdate", yearEnd},
                                            {"Acmoney", 0.0},
                                            {"Acmoney1", 0.0}});
    };
    // Debit-minus-credit balances of the year's balance-sheet sub-accounts.
    auto q = company().exec(
        QStringLiteral(
            "SELECT num_1, num_2, SUM(CASE WHEN DC = :d THEN Moneys ELSE 0 END) - "
            "SUM(CASE WHEN DC = :d THEN 0 ELSE Moneys END) FROM AcACC WHERE notedate <= :end "
            "AND num_1 >= '1' AND num_1 < '4' GROUP BY num_1, num_2 ORDER BY num_1, num_2"),
        {{"d", kDebit}, {"end", yearEnd}});
    // ASSERT_TRUE in a void function returns early, so a failed query writes no closing rows at
    // all.
    ASSERT_TRUE(q);
    // Read whole before writing: a server connection streams one result at a time.
    struct Balance {
        QString num_1, num_2;
        core::Money balance;
    };
    QList<Balance> balances;
    // Column 2 is the debit-minus-credit sum, so a negative balance means a credit balance.
    while (q->next())
        balances.append({q->value(0).toString(), q->value(1).toString(),
                         core::Money::fromStored(q->value(2).toDouble())});
    // Collects the negated LBE balances, which makes a credit balance of -300 contribute +300.
    core::Money lbe;
    for (const auto& [num_1, num_2, balance] : balances) {
        if (num_1 == s.LBE)
            lbe -= balance; // credit balance
        // BE and LBE get their own entries below, and zero balances write nothing, so only the
        // other non-zero sub-accounts are carried forward.
        if (num_1 == s.BE || num_1 == s.LBE || balance.isZero())
            continue;
        entry(num_1, num_2, opening, QStringLiteral("888"), QStringLiteral("期初金額"), balance);
        // Writes the opening row of the next year. A positive balance fills Dmoney with debtno 1,
        // and a negative one fills Cmoney and creditno: a balance of -150 stores Cmoney 150 and
        // creditno 1.
        insertRow(QStringLiteral("AcBLCE"),
                  {{"num_1", num_1},
                   {"num_2", num_2},
                   {"Years", next},
                   {"Months", "00"},
                   {"acyear", next},
                   {"acmonth", "01"},
                   {"Dmoney", balance > core::Money() ? balance.toStored() : 0.0},
                   {"debtno", balance > core::Money() ? 1 : 0},
                   {"Cmoney", balance < core::Money() ? (-balance).toStored() : 0.0},
                   {"creditno", balance < core::Money() ? 1 : 0}});
    }
    // The profit is taken from the store with an empty first argument and the year end, after the
    // carried-forward rows are written.
    BalanceSheetStore store(company());
    auto profit = store.profit(QString(), yearEnd);
    ASSERT_TRUE(profit);
    // The profit entry is a credit for a profit: stored as a negative debit balance here.
    entry(s.BE, s.BEnum2, yearEnd, QStringLiteral("999"), QStringLiteral("本期損益"), -*profit);
    // Worked example: an LBE credit of 300 (lbe = 300) plus a profit of 500 gives an amount of
    // -800, i.e. a credit of 800 dated the opening day.
    entry(s.LBE, s.LBEnum2, opening, QStringLiteral("999"), QStringLiteral("上期結轉"),
          -(lbe + *profit));
    // NowY moves to the next year only after every row is written.
    changeSettings([&](shell::CompanySettings& c) { c.NowY = next; });
}

} // namespace testing_support
