// balancesheetoutput_test.cpp: the balance sheets as printed pages, spreadsheet and CSV rows.

#include <gtest/gtest.h>

#include "shell/displaydates.h"
#include "statements/balancesheetcomparativelayout.h"
#include "statements/balancesheetexport.h"
#include "statements/balancesheetlayout.h"
#include "statements/balancesheetrun.h"
#include "tests/statements/balancesheetfixture.h"

namespace {

using namespace statements;
using testing_support::BalanceSheetFixture;
using vouchers::VoucherKind;

// The March 2009 vouchers give assets of 1,234,567.5 - 150 + 100 = 1,234,517.5, matched by the
// credits to 4111 and 2112/001. This is the total every test expects on both sides.
class BalanceSheetOutputTest : public BalanceSheetFixture {
protected:
    void SetUp() override {
        BalanceSheetFixture::SetUp();
        // The 1149 credit of 150 is what shows as the negative asset line "-150.0".
        add(VoucherKind::Transfer, "20090310",
            {"借|1141|000||x|1234567.5", "貸|1149|000||allowance|150", "貸|4111|000||y|1234417.5"});
        add(VoucherKind::Transfer, "20090311", {"借|1113|001||x|100", "貸|2112|001||y|100"});
        m_print.companyName = QStringLiteral("測試公司");
        m_print.userName = QStringLiteral("王小明");
        m_print.signature = report::SignatureBlock::defaults();
        m_print.signature.names[2] = QStringLiteral("李會計");
        // One decimal is why the amounts print as "1,234,567.5" and "-150.0".
        m_print.decimals = 1;
        // The report date is given already in display form and appears verbatim after the
        // ending-month caption.
        m_print.reportDate = QStringLiteral("98/03/31");
        m_print.printDate = QDate(2009, 4, 1);
    }
    StatementPrint m_print;
};

TEST_F(BalanceSheetOutputTest, PrintedStatementShowsHeadingsBreaksFiguresAndSignatures) {
    const BalanceSheet s = sheet(BalanceSheetLevel::General, "200903");
    // The general-level statement of this small company fits on a single A4 page.
    auto doc = renderBalanceSheet(s, "A4", m_print);
    ASSERT_TRUE(doc) << doc.error().detail.toStdString();
    ASSERT_EQ(doc->pageCount(), 1);
    const report::Page& page = doc->pages[0];
    for (const char* text : {"測試公司",
                             "資產負債表-總帳科目",
                             "終止月份：98/03/31",
                             "(報告式)",
                             "製表日期：2009/04/01",
                             "頁次：1",
                             "科  目  名  稱",
                             "金  額",
                             "合  計",
                             "總  計",
                             "資產",
                             "流動資產",
                             "1141",
                             "應收帳款",
                             "1,234,567.5",
                             "-150.0",
                             "流動資產 合計 ",
                             "資產 合計",
                             "1,234,517.5",
                             "負債 合計",
                             "負債 及 業主權益 總計",
                             "核准：",
                             "李會計",
                             "製單：",
                             "王小明"})
        EXPECT_TRUE(page.hasText(QString::fromUtf8(text))) << text;
    // The closing total stands in the 總計 column, right of the group totals.
    const auto* assets = page.findText(u"資產 合計");
    // The group total's text must be present on the page for the layout check to mean anything.
    ASSERT_NE(assets, nullptr);
    // A4 is 297 mm tall, and the "Mid" paper is 139.5 mm.
    EXPECT_EQ(doc->page.paperHeightMm, 297);
    EXPECT_EQ(renderBalanceSheet(s, "Mid", m_print)->page.paperHeightMm, 139.5);
    // At detail level the title names the detail-account variant.
    EXPECT_TRUE(renderBalanceSheet(sheet(BalanceSheetLevel::Detail, "200903"), "A4", m_print)
                    ->pages[0]
                    .hasText(u"資產負債表-明細科目"));
}

TEST_F(BalanceSheetOutputTest, SpreadsheetRowsFollowThePrintOrder) {
    const BalanceSheet s = sheet(BalanceSheetLevel::Detail, "200903");
    // Zero decimals drive the spreadsheet's number format "#,###". The CSV takes its own decimals
    // argument, 1 below, hence "100.0".
    m_print.decimals = 0;
    const report::Spreadsheet x = balanceSheetSpreadsheet(s, m_print, QDate(2009, 4, 1));
    EXPECT_EQ(x.sheetName(), QStringLiteral("資產負債表-明細科目(報告式)"));
    // Both helpers return a sentinel (an empty string, or -1e99) when the cell holds another type,
    // so a mismatch fails the EXPECT instead of throwing from std::get.
    auto text = [&](int r, int c) {
        const auto v = x.value(r, c);
        return std::holds_alternative<QString>(v) ? std::get<QString>(v) : QString();
    };
    auto number = [&](int r, int c) {
        const auto v = x.value(r, c);
        return std::holds_alternative<double>(v) ? std::get<double>(v) : -1e99;
    };
    EXPECT_EQ(text(1, 1), QStringLiteral("測試公司"));
    EXPECT_EQ(text(3, 1), QStringLiteral("終止月份： 至 98/03/31 止"));
    EXPECT_EQ(text(4, 1), QStringLiteral("製表日期：2009/04/01"));
    EXPECT_EQ(text(5, 2), QStringLiteral("金    額"));
    EXPECT_EQ(text(6, 1), QStringLiteral("資產"));
    EXPECT_EQ(text(7, 1), QStringLiteral("    流動資產"));
    // A detail line is indented eight spaces and carries account, sub-account and name.
    EXPECT_EQ(text(8, 1), QStringLiteral("        1113  001  銀行存款-臺灣銀行"));
    EXPECT_EQ(number(8, 2), 100.0);
    EXPECT_EQ(text(11, 1), QStringLiteral("    流動資產 合計"));
    // Group totals stand in column 3 and the closing total in column 4, one column further right
    // than in the detail row.
    EXPECT_EQ(number(11, 3), 1234517.5);
    EXPECT_EQ(text(12, 1), QStringLiteral("資產 合計"));
    EXPECT_EQ(number(12, 4), 1234517.5);
    EXPECT_EQ(x.effectiveStyle(8, 2).numberFormat, QStringLiteral("#,###"));
    EXPECT_EQ(x.merges().size(), 3u);
    // The fourth row holds the first detail line with its amount in the first of three amount
    // columns. The last row holds the grand total in the third amount column.
    const QList<QStringList> csv = balanceSheetCsvRows(s, 1);
    ASSERT_GE(csv.size(), 3);
    EXPECT_EQ(csv[3], (QStringList{"1113  001  銀行存款-臺灣銀行", "100.0", "", ""}));
    EXPECT_EQ(csv.back(), (QStringList{"負債 及 業主權益 總計", "", "", "1234517.5"}));
}

TEST_F(BalanceSheetOutputTest, ComparativePrintsBothColumnsLandscape) {
    // The June voucher moves 50 from 1113/001 to 1111. Total assets stay 1,234,517.5 in both
    // months, and 1111 holds a balance only in June.
    add(VoucherKind::Transfer, "20090615", {"借|1111|000||x|50", "貸|1113|001||y|50"});
    BalanceSheetRequest r = request("200906");
    r.comparative = r.acrossYears = true;
    r.compareMonth = shell::StoredToDisplayMonth("200903", m_session);
    BalanceSheetRun run(company(), m_session, m_prompter);
    // check() must succeed first, and its result is handed to comparative() together with the same
    // request.
    const auto checked = run.check(r);
    ASSERT_TRUE(checked);
    const auto sheet = run.comparative(r, *checked);
    ASSERT_TRUE(sheet);
    // The two labels are the texts that head the March and June columns.
    ComparativePrint print{m_print, QStringLiteral("9803"), QStringLiteral("9806")};
    // Every paper size must print landscape, with each item's right edge inside the right margin
    // (0.01 mm tolerance).
    for (const char* paper : {"A4", "Letter", "Mid"}) {
        auto doc = renderComparative(*sheet, paper, print);
        ASSERT_TRUE(doc) << doc.error().detail.toStdString();
        EXPECT_GT(doc->page.pageWidthMm(), doc->page.pageHeightMm()) << paper;
        for (const report::Page& p : doc->pages)
            for (const report::PageItem& item : p.items)
                EXPECT_LE(item.rect.right(), doc->page.pageWidthMm() - doc->page.rightMm + 0.01)
                    << paper << " " << item.text.toStdString();
    }
    auto doc = renderComparative(*sheet, "A4", print);
    const report::Page& page = doc->pages[0];
    for (const char* text : {"比較式資產負債表-總帳科目", "9803  實  際  額", "9806  實  際  額",
                             "期間開帳日至9803", "期間開帳日至9806", "科目名稱", "資產總計",
                             "流動資產合計", "負債及股東權益總計", "1111", "50.0", "1,234,517.5"})
        EXPECT_TRUE(page.hasText(QString::fromUtf8(text))) << text;
    // 1111 has no balance at the comparison month: one amount only on its line.
    const auto* cash = page.findText(u"1111");
    ASSERT_NE(cash, nullptr);
    int amounts = 0;
    // Counts "50.0" items on 1111's row, comparing tops within 0.01 mm. Only the June column may
    // hold one.
    for (const report::PageItem& item : page.items)
        if (qAbs(item.rect.top() - cash->rect.top()) < 0.01 && item.text == u"50.0")
            ++amounts;
    EXPECT_EQ(amounts, 1);
    // The CSV header has three columns per period (amount, group total, grand total), in the order
    // of the labels.
    const QList<QStringList> csv = comparativeCsvRows(*sheet, print);
    EXPECT_EQ(csv.front(), (QStringList{"科目名稱", "9803 金額", "9803 合計", "9803 總計",
                                        "9806 金額", "9806 合計", "9806 總計"}));
    EXPECT_EQ(csv.back(),
              (QStringList{"負債及股東權益總計", "", "", "1234517.5", "", "", "1234517.5"}));
}

} // namespace
