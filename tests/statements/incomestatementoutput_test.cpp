// Income statement output: the printed pages of the layouts, the CSV rows and the workbook.

#include <gtest/gtest.h>

#include "report/engine.h"
#include "statements/incomestatementprint.h"
#include "statements/incomestatementsheet.h"
#include "statements/statementdecimals.h"
#include "tests/statements/incomestatementfixture.h"

namespace {

using namespace statements;

// Adds two helpers to the fixture: one runs a statement over a whole year, the other builds the
// print inputs.
class IncomeStatementOutputTest : public testing_support::IncomeStatementFixture {
protected:
    // Runs January to December 2009 at the given level. A `compare` of 0 or more makes the
    // statement comparative, with 2008 as the second period and `compare` as the option. The
    // default of -1 gives a single-period statement. Only the report part of the outcome is
    // returned, so a refused run comes back as an empty optional.
    std::optional<IncomeStatementReport> run(AccountLevel level, int compare = -1) {
        IncomeStatementRequest r;
        r.level = level;
        r.start = r.startText = QStringLiteral("200901");
        r.end = r.endText = QStringLiteral("200912");
        if (compare >= 0) {
            r.kind = StatementKind::Comparative;
            r.compareOption = compare;
            r.start2 = r.start2Text = QStringLiteral("200801");
            r.end2 = r.end2Text = QStringLiteral("200812");
        }
        return runIncomeStatement(company(), m_session, m_prompter, r).report;
    }
    // Uses the default signature block with its first name replaced. Together with the session
    // user, these are the two names the page test looks for.
    IncomeStatementPrintInputs
    inputs(std::optional<report::PaperChoice> paper = report::PaperChoice::A4) {
        report::SignatureBlock block = report::SignatureBlock::defaults();
        block.names[0] = QStringLiteral("陳經理");
        return {paper, block, m_session.CurrentUserName};
    }
};

// March 2009 has revenue of 2000 (a credit to 4111) and cost of 500 (a debit to 5111). The gross
// line is therefore 1500, and 1500 / 2000 prints as 75.00. The printed period shows year 98 for
// 2009.
TEST_F(IncomeStatementOutputTest, SinglePageCarriesHeaderLinesAndSignatures) {
    balance("4111", "000", "200903", 0, 2000);
    balance("5111", "000", "200903", 500, 0);
    auto report = run(AccountLevel::Detail);
    ASSERT_TRUE(report);
    auto doc = renderIncomeStatement(*report, inputs());
    ASSERT_TRUE(doc) << doc.error().detail.toStdString();
    ASSERT_EQ(doc->pageCount(), 1);
    const report::Page& page = doc->pages.front();
    for (const char* text :
         {"測試公司", "損益表-明細科目", "列印期間98/01/01至98/12/31", "  科  目  名  稱  ",
          "佔營收", "百分比", "營業收入", "4111", "2,000", "銷貨毛利(損)", "1,500", "75.00", "%",
          "稅後淨利(損)", "核准", "陳經理", "製單", "王小明"})
        EXPECT_TRUE(page.hasText(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(page.hasText(u"營業成本合計")); // class 5 is 營業成本
    EXPECT_TRUE(page.hasText(u"銷貨成本合計")); // its group "銷貨成本"
    EXPECT_FALSE(page.hasText(u"稅前淨利(損)"));
    // The page set-up comes from the report's layout. This report's page has a top margin of 6.35,
    // while IE2 on A4 would have 6.
    EXPECT_EQ(doc->page.topMm, 6.35);
    EXPECT_EQ(incomeStatementPage(IncomeLayout::IE2, report::PaperChoice::A4).topMm, 6);
}

// Each row pairs a layout and paper with the expected page size and top and bottom margins. IE
// with no paper choice gets 215.9 x 279.4 mm, which is 8.5 x 11 inches.
TEST_F(IncomeStatementOutputTest, PageSetUpByPaperChoice) {
    using report::PaperChoice;
    const struct {
        IncomeLayout layout;
        std::optional<PaperChoice> paper;
        double pageWidth, pageHeight, top, bottom;
    } cases[] = {
        {IncomeLayout::BU, PaperChoice::Letter, 216, 279, 0, 5},
        {IncomeLayout::BU2, PaperChoice::Mid, 215.9, 139, 0, 5},
        {IncomeLayout::IETemp, PaperChoice::A4, 297, 210, 6, 10},
        {IncomeLayout::IETemp2, PaperChoice::Mid, 297, 108, 0, 5},
        {IncomeLayout::IETemp2, PaperChoice::Letter, 279, 216, 0, 5},
        {IncomeLayout::IE, std::nullopt, 215.9, 279.4, 6.35, 6.35},
    };
    for (const auto& c : cases) {
        const report::PageSetup page = incomeStatementPage(c.layout, c.paper);
        // Streaming the layout number identifies which row failed.
        EXPECT_DOUBLE_EQ(page.pageWidthMm(), c.pageWidth) << int(c.layout);
        EXPECT_DOUBLE_EQ(page.pageHeightMm(), c.pageHeight) << int(c.layout);
        EXPECT_DOUBLE_EQ(page.topMm, c.top);
        EXPECT_DOUBLE_EQ(page.bottomMm, c.bottom);
        // The left margin is the same 6.35 in every row.
        EXPECT_DOUBLE_EQ(page.leftMm, 6.35);
    }
}

// Revenue is 2000 in the current period (2009) and 1000 in the compared one (2008). The printed
// period line carries the compared year, while each amount column names its own period.
TEST_F(IncomeStatementOutputTest, ComparativePageAndCsvRows) {
    balance("4111", "000", "200903", 0, 2000);
    balance("4111", "000", "200803", 0, 1000);
    auto report = run(AccountLevel::General, 0);
    ASSERT_TRUE(report);
    auto doc = renderIncomeStatement(*report, inputs(report::PaperChoice::Letter));
    ASSERT_TRUE(doc);
    const report::Page& page = doc->pages.front();
    for (const char* text :
         {"比較損益表-總帳科目", "列印期間97/01/01至97/12/31", "98/01/01至98/12/31 實際額",
          "97/01/01至97/12/31 實際額", "2,000", "1,000"})
        EXPECT_TRUE(page.hasText(QString::fromUtf8(text))) << text;
    const QList<QStringList> rows = incomeStatementCsvRows(*report);
    ASSERT_GE(rows.size(), 3);
    // Every CSV row has 11 fields. On the last row, positions 5-6 hold the current amount and
    // percent and positions 9-10 hold the compared ones.
    EXPECT_EQ(rows[0].size(), 11);
    EXPECT_EQ(rows[1][2], QStringLiteral("營業收入"));
    // Revenue is the only figure, so net income equals it and each percent is 100.00.
    EXPECT_EQ(rows.back(), (QStringList{"", "", "稅後淨利(損)", "", "", "2,000", "100.00", "", "",
                                        "1,000", "100.00"}));
}

// Group "731" and account 7311 are added under class 7 before 7311 is given a balance. The month's
// figures are cost 300, other income 40 and 7311 at 9.
TEST_F(IncomeStatementOutputTest, WorkbookRowsAndPercentages) {
    group("7", "731", "其他收支");
    account("731", "7311", "000", "其他項目");
    balance("5111", "000", "200902", 300, 0);
    balance("7111", "000", "200902", 0, 40);
    balance("7311", "000", "200902", 9, 0);
    auto report = run(AccountLevel::General);
    ASSERT_TRUE(report);
    auto sheet = incomeStatementSheet(company(), *report, QStringLiteral("2009/03/20"));
    ASSERT_TRUE(sheet) << sheet.error().detail.toStdString();
    // Non-string cells read as empty text, so a caption check fails instead of throwing.
    auto text = [&](int row, int column) {
        const auto v = sheet->value(row, column);
        return std::holds_alternative<QString>(v) ? std::get<QString>(v) : QString();
    };
    // Non-number cells read as -1e99, so a missing amount can never match the expected value.
    auto number = [&](int row, int column) {
        const auto v = sheet->value(row, column);
        return std::holds_alternative<double>(v) ? std::get<double>(v) : -1e99;
    };
    EXPECT_EQ(sheet->sheetName(), QStringLiteral("損益表-總帳科目"));
    EXPECT_EQ(text(3, 1), QStringLiteral("列印期間： 98/01/01 至 98/12/31"));
    EXPECT_EQ(text(4, 1), QStringLiteral("製表日期：2009/03/20"));
    EXPECT_EQ(text(5, 5), QStringLiteral("佔營收％"));
    // Zero revenue: base 1, so a percentage is the amount x 100.
    QMap<QString, int> rowOf;
    // Maps each caption in rows 6-59 to its row. A repeated caption keeps its last row, and a
    // caption that is missing looks up as 0, which the ASSERT_GT checks catch.
    for (int row = 6; row < 60; ++row)
        rowOf.insert(text(row, 1), row);
    const int cost = rowOf.value(QStringLiteral("        5111-000  銷貨成本"));
    ASSERT_GT(cost, 0);
    EXPECT_EQ(number(cost, 2), 300);
    // With a base of 1, the cost of 300 gives 300 x 100 = 30,000 %.
    EXPECT_EQ(text(cost, 5), QStringLiteral("30,000 %"));
    EXPECT_EQ(text(rowOf.value(QStringLiteral("營業收入 合計")), 5), QStringLiteral(" %"));
    const int other = rowOf.value(QStringLiteral("        7311-000  其他項目"));
    ASSERT_GT(other, 0);
    // Variant index 0 is the first alternative: the cell holds neither text nor a number.
    EXPECT_EQ(sheet->value(other, 2).index(), 0u); // other "7" groups: no amount
    const int preTax = rowOf.value(QStringLiteral("稅前淨利(損)"));
    EXPECT_EQ(number(preTax, 4), -300 + 40 - 9); // the class total counts every class-7 account
    EXPECT_EQ(number(rowOf.value(QStringLiteral("稅後淨利(損)")), 4), -269);
    EXPECT_EQ(sheet->effectiveStyle(cost, 2).numberFormat, QStringLiteral("#,###"));
}

// Sales and its returns are two "41" groups: the workbook, like the printed statement, closes
// them with one 銷貨淨額 line of their sum, and only after the last of them.
TEST_F(IncomeStatementOutputTest, WorkbookNetSalesAfterTheLastSalesGroup) {
    // Sales are 1000 (a credit to 4111) and returns are 100 (a debit to 4171), so net sales is
    // 900. Net sales is also the percentage base, so its own percent is 100 %.
    balance("4111", "000", "200902", 0, 1000);
    balance("4171", "000", "200902", 100, 0);
    balance("5111", "000", "200902", 300, 0);
    auto report = run(AccountLevel::General);
    ASSERT_TRUE(report);
    auto sheet = incomeStatementSheet(company(), *report, QStringLiteral("2009/03/20"));
    ASSERT_TRUE(sheet) << sheet.error().detail.toStdString();
    QStringList captions;
    int netSales = 0;
    // Captions are trimmed before comparing, and netSales ends up at the last row whose caption
    // matches.
    for (int row = 6; row < 60; ++row) {
        const auto v = sheet->value(row, 1);
        if (!std::holds_alternative<QString>(v))
            continue;
        captions << std::get<QString>(v).trimmed();
        if (captions.back() == u"銷貨淨額")
            netSales = row;
    }
    ASSERT_GT(netSales, 0);
    EXPECT_EQ(captions.count(QStringLiteral("銷貨淨額")), 1);
    const qsizetype at = captions.indexOf(QStringLiteral("銷貨淨額"));
    EXPECT_EQ(captions[at - 1], QStringLiteral("銷貨退回及折讓合計"));
    EXPECT_LT(captions.indexOf(QStringLiteral("銷貨收入合計")), at);
    EXPECT_EQ(sheet->value(netSales, 3), report::Spreadsheet::Value(900.0));
    EXPECT_EQ(sheet->value(netSales, 5), report::Spreadsheet::Value(QStringLiteral("100 %")));
}

// A zero percent prints only " %". Decimals are trimmed to at most two, with thousands separators,
// and the leading zero is dropped (-0.5 gives "-.5"). The sheet number format grows one decimal
// place per step from 0 to 2.
TEST(SheetFormats, PercentTextAndNumberFormat) {
    EXPECT_EQ(sheetPercentText(0), QStringLiteral(" %"));
    EXPECT_EQ(sheetPercentText(12.5), QStringLiteral("12.5 %"));
    EXPECT_EQ(sheetPercentText(1234.567), QStringLiteral("1,234.57 %"));
    EXPECT_EQ(sheetPercentText(-0.5), QStringLiteral("-.5 %"));
    EXPECT_EQ(statementSheetFormat(0), QStringLiteral("#,###"));
    EXPECT_EQ(statementSheetFormat(1), QStringLiteral("#,##0.0"));
    EXPECT_EQ(statementSheetFormat(2), QStringLiteral("#,##0.00"));
}

} // namespace
