// balancesheet_test.cpp: the balance sheet's figures over vouchers entered through the voucher
// service: the balance of assets against liabilities and equity through a year and its
// closing, the profit line, the fiscal start, signs, and the comparative columns.

#include <gtest/gtest.h>

#include "shell/displaydates.h"
#include "statements/balancesheetcomparative.h"
#include "statements/balancesheetstore.h"
#include "tests/statements/balancesheetfixture.h"

namespace {

using namespace statements;
using core::Money;
using testing_support::BalanceSheetFixture;
using vouchers::VoucherKind;

// Builds a Money of whole units to keep the expected figures short.
Money whole(int n) {
    return Money::fromWhole(n);
}

class BalanceSheetTest : public BalanceSheetFixture {
protected:
    // Assets against liabilities plus equity at both levels at the end of a month.
    void expectBalanced(const QString& yyyymm) {
        for (BalanceSheetLevel level : {BalanceSheetLevel::General, BalanceSheetLevel::Detail}) {
            const BalanceSheet s = sheet(level, yyyymm);
            // Class "1" holds the assets, and closingTotal is the liabilities-and-equity total.
            // The failure message names the month and the level.
            EXPECT_EQ(s.classTotals.value("1"), s.closingTotal)
                << yyyymm.toStdString()
                << (level == BalanceSheetLevel::Detail ? " detail" : " general");
        }
    }

    // A month of trading: capital in January, sales, purchases, wages, a bad-debt allowance,
    // a bank loan and its repayment.
    void tradeMonth(int month) {
        // Builds "2009MM15"; for example, month 3 gives "20090315".
        const QString day = QStringLiteral("2009%1").arg(month, 2, 10, QLatin1Char('0')) + "15";
        // In each line the bar-separated fields start with debit 借 or credit 貸, then the account
        // and sub-account, and end with the amount. Each voucher's debits equal its credits.
        if (month == 1)
            add(VoucherKind::Transfer, day,
                {"借|1113|001||capital|500000", "貸|3111|000||c|500000"});
        // Sales grow by 1000 a month, so month 3 posts 33000 on each side.
        add(VoucherKind::Transfer, day,
            {"借|1141|000||sale|" + QString::number(30000 + month * 1000),
             "貸|4111|000||sale|" + QString::number(30000 + month * 1000)});
        add(VoucherKind::Transfer, day,
            {"借|1211|000||stock|12000", "貸|2141|000||supplier|12000"});
        // 9000 of wages plus 1234.5 of advertising equals the 10234.5 credited to the bank
        // sub-account 1113/001.
        add(VoucherKind::Transfer, day,
            {"借|6111|000|000|wages|9000", "借|6112|000|000|ads|1234.5",
             "貸|1113|001||bank|10234.5"});
        // The allowance is posted in months 3, 6, 9 and 12.
        if (month % 3 == 0)
            add(VoucherKind::Transfer, day,
                {"借|6119|000|000|allowance|800", "貸|1149|000||a|800"});
        // The 200000 loan taken in April is partly repaid, 50000, in October.
        if (month == 4)
            add(VoucherKind::Transfer, day, {"借|1113|002||loan|200000", "貸|2112|001||l|200000"});
        if (month == 10)
            add(VoucherKind::Transfer, day, {"借|2112|001||repay|50000", "貸|1113|002||r|50000"});
    }
};

TEST_F(BalanceSheetTest, AssetsEqualLiabilitiesAndEquityAtEveryMonthEndBeforeAndAfterClosing) {
    // The balance is checked after each month's vouchers, not only at year end.
    for (int m = 1; m <= 12; ++m) {
        tradeMonth(m);
        expectBalanced(QStringLiteral("2009%1").arg(m, 2, 10, QLatin1Char('0')));
    }
    // December's sheet is kept from before the closing for comparison with the sheet after it.
    const BalanceSheet december = sheet(BalanceSheetLevel::General, "200912");

    writeClosing(2009);
    // The month before the carried-forward date still counts from the old start: the
    // closing's profit entry is not counted twice and its opening entries not at all.
    const BalanceSheet closed = sheet(BalanceSheetLevel::General, "200912");
    EXPECT_EQ(closed.column.day1, QString());
    EXPECT_EQ(closed.classTotals, december.classTotals);
    expectBalanced("200912");

    // Three months of the new year: a sale in January, advertising in February and a supplier
    // payment in March.
    add(VoucherKind::Transfer, "20100120", {"借|1141|000||sale|7000", "貸|4111|000||s|7000"});
    add(VoucherKind::Transfer, "20100220", {"借|6112|000|000|ads|2500", "貸|1113|001||b|2500"});
    add(VoucherKind::Transfer, "20100320", {"借|2141|000||pay|30000", "貸|1113|001||b|30000"});
    for (const char* month : {"201001", "201002", "201003"})
        expectBalanced(month);

    const BalanceSheet next = sheet(BalanceSheetLevel::General, "201001");
    // From January 2010 the figures count from the new fiscal start.
    EXPECT_EQ(next.column.day1, QStringLiteral("20100101"));
    // Only the January sale has been posted by this month end, so the profit is 7000.
    EXPECT_EQ(next.column.profit, whole(7000));
    // The new year's profit line starts at zero: last year's profit went to 3351.
    ASSERT_NE(line(next, "3353"), nullptr);
    EXPECT_EQ(line(next, "3353")->Moneys, whole(7000));
    // The 3351 line carries the whole of last year's profit.
    EXPECT_EQ(line(next, "3351")->Moneys, line(december, "3353")->Moneys);
    // The 7000 sale debits 1141, so January's assets exceed December's by exactly that amount.
    EXPECT_EQ(next.classTotals.value("1") - whole(7000), december.classTotals.value("1"));
}

// The statement from the month rows against its definition from the entries, at every month
// end of a traded year, across its closing and into the next year, at both levels: a voucher
// moved off an account (its month row left at zero), the closing's profit row in period "12"
// as a closing writes it, a month without vouchers.
TEST_F(BalanceSheetTest, MonthRowsGiveTheFiguresOfTheEntries) {
    // Builds the sheet from month rows and from entries, at both levels, and compares them line by
    // line in the same order.
    auto expectSame = [&](const QString& yyyymm) {
        BalanceSheetStore store(company());
        for (BalanceSheetLevel level : {BalanceSheetLevel::General, BalanceSheetLevel::Detail}) {
            const auto rows = buildBalanceSheet(store, m_session.settings, level, monthEnd(yyyymm),
                                                BalanceSource::MonthRows);
            const auto entries = buildBalanceSheet(store, m_session.settings, level,
                                                   monthEnd(yyyymm), BalanceSource::Entries);
            ASSERT_TRUE(rows && entries);
            const std::string at = yyyymm.toStdString() +
                                   (level == BalanceSheetLevel::Detail ? " detail" : " general");
            EXPECT_EQ(rows->column.day1, entries->column.day1) << at;
            EXPECT_EQ(rows->column.profit, entries->column.profit) << at;
            EXPECT_EQ(rows->column.hasEntries, entries->column.hasEntries) << at;
            ASSERT_EQ(rows->column.lines.size(), entries->column.lines.size()) << at;
            for (qsizetype i = 0; i < rows->column.lines.size(); ++i) {
                const BalanceSheetLine &a = rows->column.lines[i], &b = entries->column.lines[i];
                // Account and sub-account are compared joined, so a mismatch shows both.
                EXPECT_EQ(a.Num_1 + "/" + a.Num_2, b.Num_1 + "/" + b.Num_2) << at;
                EXPECT_EQ(a.Moneys, b.Moneys) << at << " " << a.Num_1.toStdString();
            }
        }
    };
    for (int m = 1; m <= 12; ++m) {
        // May gets no vouchers, so one month end has nothing new.
        if (m != 5)
            tradeMonth(m);
        if (m == 3) {
            // The voucher is entered on 1131 and then changed to 1141, which leaves 1131's March
            // month row at zero.
            const QString moved = add(VoucherKind::Transfer, "20090320",
                                      {"借|1131|000||n|900", "貸|4111|000||s|900"});
            ASSERT_TRUE(change("T", moved, {"借|1141|000||n|900", "貸|4111|000||s|900"}));
        }
    }
    for (int m = 1; m <= 12; ++m)
        expectSame(QStringLiteral("2009%1").arg(m, 2, 10, QLatin1Char('0')));

    writeClosing(2009);
    // The closing also keeps its profit in the profit account's month row of December.
    const BalanceSheet closed = sheet(BalanceSheetLevel::General, "200912");
    // Writes the closed profit as a credit in the 3353/000 month row of period 12, 2009.
    insertRow(QStringLiteral("AcBLCE"), {{"num_1", "3353"},
                                         {"num_2", "000"},
                                         {"Years", "2009"},
                                         {"Months", "12"},
                                         {"acyear", "2009"},
                                         {"acmonth", "12"},
                                         {"Dmoney", 0.0},
                                         {"debtno", 0},
                                         {"Cmoney", closed.column.profit.toStored()},
                                         {"creditno", 1}});
    add(VoucherKind::Transfer, "20100120", {"借|1141|000||sale|7000", "貸|4111|000||s|7000"});
    // A direct posting to the profit account in the new year must give the same figures from both
    // sources.
    add(VoucherKind::Transfer, "20100220", {"借|3353|000||direct|100", "貸|1113|001||b|100"});
    // November 2009 comes before the closing and is compared again alongside the later months.
    for (const char* month : {"200911", "200912", "201001", "201002", "201003"})
        expectSame(QString::fromLatin1(month));
}

TEST_F(BalanceSheetTest, DirectPostingsToTheProfitAccountKeepTheStatementBalanced) {
    // 借 1113/001 1000 / 貸 3353/000 1000 in May: assets 1000, the profit line 1000.
    add(VoucherKind::Transfer, "20090515", {"借|1113|001||x|1000", "貸|3353|000||y|1000"});
    // The 300 sale becomes profit, so the 3353 line shows the 1000 direct credit plus 300, which
    // is 1300, the same as the assets in 1113.
    add(VoucherKind::Transfer, "20090516", {"借|1113|001||x|300", "貸|4111|000||y|300"});
    for (BalanceSheetLevel level : {BalanceSheetLevel::General, BalanceSheetLevel::Detail}) {
        const BalanceSheet s = sheet(level, "200905");
        EXPECT_EQ(s.classTotals.value("1"), whole(1300));
        EXPECT_EQ(s.closingTotal, whole(1300));
        ASSERT_NE(line(s, "3353"), nullptr);
        EXPECT_EQ(line(s, "3353")->Moneys, whole(1300));
    }
    // With the profit on a sub-account of its own, 3353/000 keeps its posting at sub-account
    // level and the profit goes to the configured sub-account.
    insertRow("AcSBJD",
              {{"num_0", "335"}, {"num_1", "3353"}, {"num_2", "001"}, {"CName", "本期損益-本年"}});
    changeSettings([](shell::CompanySettings& s) { s.BEnum2 = "001"; });
    const BalanceSheet detail = sheet(BalanceSheetLevel::Detail, "200905");
    // 3353/000 keeps the 1000 direct posting, while the 300 profit moves to 001, and the total
    // stays at 1300.
    EXPECT_EQ(line(detail, "3353", "000")->Moneys, whole(1000));
    ASSERT_NE(line(detail, "3353", "001"), nullptr);
    EXPECT_EQ(line(detail, "3353", "001")->Moneys, whole(300));
    EXPECT_EQ(line(detail, "3353", "001")->CName, QStringLiteral("本期損益-本年"));
    EXPECT_EQ(detail.closingTotal, whole(1300));
}

TEST_F(BalanceSheetTest, WithoutClosingEveryYearCountsAndTheProfitIsCumulative) {
    changeSettings([](shell::CompanySettings& s) {
        // NowY and CloseY are 2008 with CloseM "00", so no closing is recorded before the 2009
        // entries.
        s.NowY = s.CloseY = "2008";
        s.CloseM = "00";
    });
    add(VoucherKind::Transfer, "20080610", {"借|1111|000||x|400", "貸|4111|000||y|400"});
    changeSettings([](shell::CompanySettings& s) { s.NowY = "2009"; });
    add(VoucherKind::Transfer, "20090210", {"借|1111|000||x|250", "貸|4111|000||y|250"});
    const BalanceSheet s = sheet(BalanceSheetLevel::General, "200902");
    EXPECT_EQ(s.column.day1, QString());
    // No closing has reset the profit, so it runs across both years: 400+250=650.
    EXPECT_EQ(s.column.profit, whole(650));
    // The profit account had no entries: a line of its own, named from the chart.
    ASSERT_NE(line(s, "3353"), nullptr);
    EXPECT_EQ(line(s, "3353")->Moneys, whole(650));
    EXPECT_EQ(line(s, "3353")->CName, QStringLiteral("本期損益"));
    EXPECT_EQ(line(s, "3353")->Num_0, QStringLiteral("33"));
    EXPECT_EQ(s.classTotals.value("1"), whole(650));
    // A report date before every entry: nothing but the (empty) profit line.
    const BalanceSheet early = sheet(BalanceSheetLevel::Detail, "200801");
    ASSERT_EQ(early.column.lines.size(), 1);
    EXPECT_TRUE(early.column.lines[0].Moneys.isZero());
    EXPECT_FALSE(early.column.hasEntries);
}

TEST_F(BalanceSheetTest, SignsGroupsAndCaptions) {
    // The 1000 debit to 1141 is balanced by 150 of allowance and 850 owed to the supplier.
    add(VoucherKind::Transfer, "20090310",
        {"借|1141|000||x|1000", "貸|1149|000||allowance|150", "貸|2141|000||y|850"});
    // 90 and 10 go to two bank sub-accounts against 100 credited to the loan.
    add(VoucherKind::Transfer, "20090311",
        {"借|1113|001||x|90", "借|1113|003||x|10", "貸|2112|001||y|100"});
    const BalanceSheet general = sheet(BalanceSheetLevel::General, "200903");
    // An allowance is a credit balance among the assets: negative.
    ASSERT_NE(line(general, "1149"), nullptr);
    EXPECT_EQ(line(general, "1149")->Moneys, whole(-150));
    EXPECT_EQ(line(general, "1149")->Num_p, QStringLiteral("1"));
    EXPECT_EQ(line(general, "2141")->Moneys, whole(850)); // credit balance positive
    // General level: one "000" line per account, sub-accounts together.
    EXPECT_EQ(line(general, "1113")->Moneys, whole(100));
    // Group "11" is 1141's 1000, less the 150 allowance, plus 1113's 100, which is 950. Group "21"
    // is 850+100=950.
    EXPECT_EQ(general.groupTotals.value("11"), whole(950));
    EXPECT_EQ(general.groupTotals.value("21"), whole(950));
    EXPECT_EQ(general.closingCaption, QStringLiteral("負債 及 業主權益 總計"));
    const BalanceSheet detail = sheet(BalanceSheetLevel::Detail, "200903");
    EXPECT_EQ(line(detail, "1113", "001")->Moneys, whole(90));
    EXPECT_EQ(line(detail, "1113", "003")->CName, QStringLiteral("銀行存款-合作金庫"));
    // At detail level the bank account appears only through its sub-accounts.
    EXPECT_EQ(line(detail, "1113"), nullptr);
}

TEST(BalanceSheetCaption, ClosingTotalCaptionByTheNamesOfClassesTwoAndThree) {
    // Each case gives the group names of classes 2 and 3 and the caption expected; missing names
    // fall back to the class numbers.
    const struct {
        QHash<QString, QString> groups;
        const char* caption;
    } cases[] = {
        {{{"2", "負債"}, {"3", "業主權益"}}, "負債 及 業主權益 總計"},
        {{{"2", "負債"}}, "負債 總計"},
        {{{"3", "業主權益"}}, "業主權益 總計"},
        {{}, "2類 和 3類 科目 總計"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(closingTotalCaption(StatementNames{{}, c.groups}), QString::fromUtf8(c.caption));
}

TEST_F(BalanceSheetTest, RunChecksAndTheirMessages) {
    // Each case changes one field of a valid March request. check must then fail with exactly one
    // message and report the field to focus.
    const struct {
        const char* name;
        std::function<void(BalanceSheetRequest&)> change;
        const char* message;
        BalanceSheetField field;
    } cases[] = {
        {"decimals 3", [](auto& r) { r.decimals = "3"; }, "金額小數位數必須為 0,1,2",
         BalanceSheetField::Decimals},
        {"decimals text", [](auto& r) { r.decimals = "x"; }, "金額小數位數必須為 0,1,2",
         BalanceSheetField::Decimals},
        {"account form", [](auto& r) { r.reportForm = false; },
         "帳戶式資產負債表尚未提供，請選擇報告式！", BalanceSheetField::None},
        {"bad month", [](auto& r) { r.month = "9913"; }, nullptr, BalanceSheetField::Month},
        {"comparative decimals", [](auto& r) { r.comparative = true, r.decimals = "-1"; },
         "金額小數位數不得多於二位數或為負位數", BalanceSheetField::Decimals},
        {"no comparison option", [](auto& r) { r.comparative = true; },
         "您所選擇報表條件不完全，請再次確認報表型態！", BalanceSheetField::None},
        {"empty comparison month",
         [](auto& r) { r.comparative = r.acrossYears = true, r.compareMonth = "  /  "; },
         "請輸入起訖年度/月份(跨年度)！", BalanceSheetField::CompareMonth},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The prompter is cleared for each case so the count covers this case alone.
        m_prompter.clear();
        m_prompter.allowAnyMessages();
        BalanceSheetRequest r = request("200903");
        c.change(r);
        BalanceSheetRun run(company(), m_session, m_prompter);
        BalanceSheetField field = BalanceSheetField::None;
        EXPECT_FALSE(run.check(r, &field));
        EXPECT_EQ(field, c.field);
        ASSERT_EQ(m_prompter.messages().size(), 1u);
        if (c.message) {
            EXPECT_EQ(m_prompter.messages()[0].text, QString::fromUtf8(c.message));
        }
    }
    BalanceSheetRequest fine = request("200903");
    // Spaces around the decimals are trimmed, giving 2. day2 is the last day of the requested
    // month.
    fine.decimals = " 2 ";
    BalanceSheetRun run(company(), m_session, m_prompter);
    const auto checked = run.check(fine);
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->decimals, 2);
    EXPECT_EQ(checked->day2, QStringLiteral("20090331"));
}

TEST_F(BalanceSheetTest, ADatabaseFailureGivesTheLevelsOwnMessage) {
    // Without AcACC the check still passes, but building the report fails.
    ASSERT_TRUE(company().exec("DROP TABLE AcACC"));
    m_prompter.allowAnyMessages();
    BalanceSheetRun run(company(), m_session, m_prompter);
    for (auto [level, message] :
         {std::pair{BalanceSheetLevel::General, "產生報表資料過程式, 發生錯誤!\r"},
          std::pair{BalanceSheetLevel::Detail, "產生報表資料過程中, 發生錯誤!\r"}}) {
        m_prompter.clear();
        BalanceSheetRequest r = request("200903");
        r.level = level;
        // Each level reports its own text, and only its start is compared.
        EXPECT_FALSE(run.single(r, *run.check(r)));
        ASSERT_EQ(m_prompter.messages().size(), 1u);
        EXPECT_TRUE(m_prompter.messages()[0].text.startsWith(QString::fromUtf8(message)));
    }
}

TEST_F(BalanceSheetTest, ComparativeColumnsFromTheirOwnDates) {
    // A February cash sale of 1000 and a July purchase of 500 on credit in 2009, then the closing,
    // then a 200 sale in March 2010.
    add(VoucherKind::Transfer, "20090210", {"借|1113|001||x|1000", "貸|4111|000||y|1000"});
    add(VoucherKind::Transfer, "20090710", {"借|1141|000||x|500", "貸|2141|000||supplier|500"});
    writeClosing(2009);
    add(VoucherKind::Transfer, "20100310", {"借|1113|001||x|200", "貸|4111|000||y|200"});

    auto run = [&](const char* compare, const char* month) {
        BalanceSheetRequest r = request(month);
        r.comparative = r.acrossYears = true;
        // The comparison month is given in the display form a user would type.
        r.compareMonth = shell::StoredToDisplayMonth(compare, m_session);
        BalanceSheetRun runner(company(), m_session, m_prompter);
        const auto checked = runner.check(r);
        EXPECT_TRUE(checked);
        return checked ? runner.comparative(r, *checked) : std::nullopt;
    };
    const auto sheet = run("200902", "201003");
    ASSERT_TRUE(sheet);
    // The February 2009 column counts from the old start, and the March 2010 column counts from
    // 20100101.
    EXPECT_EQ(sheet->compare.day1, QString());
    EXPECT_EQ(sheet->current.day1, QStringLiteral("20100101"));
    auto find = [&](const ComparativeBalanceSheet& s, const char* num_1) -> const ComparativeLine* {
        for (const ComparativeLine& l : s.lines)
            if (l.num_1 == QLatin1String(num_1))
                return &l;
        return nullptr;
    };
    // 1141 exists only in the chosen column; the profit line holds each column's profit.
    ASSERT_NE(find(*sheet, "1141"), nullptr);
    // 1141 was first posted in July 2009, so the February column has no value, while the March
    // 2010 column carries 500.
    EXPECT_FALSE(find(*sheet, "1141")->Lmoney);
    EXPECT_EQ(find(*sheet, "1141")->ADmoney, whole(500));
    // Each column's profit line holds its own period's profit: 1000 for the February 2009 column
    // and 200 for the March 2010 column.
    EXPECT_EQ(find(*sheet, "3353")->Lmoney, whole(1000));
    EXPECT_EQ(find(*sheet, "3353")->ADmoney, whole(200));
    EXPECT_EQ(find(*sheet, "1113")->className, QStringLiteral("資產"));
    EXPECT_EQ(find(*sheet, "1113")->groupName, QStringLiteral("流動資產"));
    // Both columns balance separately.
    EXPECT_EQ(sheet->classTotals.value("1").compare, sheet->liabilitiesAndEquity.compare);
    EXPECT_EQ(sheet->classTotals.value("1").current, sheet->liabilitiesAndEquity.current);

    // The comparison month may come after the chosen one.
    const auto reversed = run("201003", "200902");
    ASSERT_TRUE(reversed);
    // Swapping the months swaps the columns, so the comparison column now holds what the chosen
    // column held before.
    EXPECT_EQ(find(*reversed, "1113")->Lmoney, find(*sheet, "1113")->ADmoney);

    // A month without entries in its range is refused with its own text.
    m_prompter.allowAnyMessages();
    m_prompter.clear();
    // January 2009 has no entries from the opening date, so the run is refused.
    EXPECT_FALSE(run("200901", "201003"));
    ASSERT_EQ(m_prompter.messages().size(), 1u);
    EXPECT_EQ(m_prompter.messages()[0].text,
              "無開帳日至" + shell::StoredToDisplayMonth("200901", m_session).trimmed() +
                  "相關資料可供列印！");
}

} // namespace
