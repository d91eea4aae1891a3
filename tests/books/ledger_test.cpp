// ledger_test.cpp: the three ledgers over posted entries written as rows of the entry table:
// the opening balance rule around year-end closing, the clean-up of each ledger, the detail
// ledger's lines and range, the missing-account stop, the layouts and the workbook.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "books/ledger.h"
#include "books/ledgerlayout.h"
#include "books/ledgerlines.h"
#include "books/ledgerstore.h"
#include "db/postingsums.h"
#include "books/ledgerworkbook.h"
#include "books/bookprintoptions.h"
#include "tests/vouchers/voucherfixture.h"
#include "vouchers/voucherstore.h"

namespace {

using books::LedgerKind;
using core::Money;

// Entries are written directly as table rows, with month rows kept by hand, so each test controls
// exactly what the ledgers read.
class LedgerTest : public testing_support::VoucherFixture {
protected:
    // One posted entry (kind "T" unless given) with its month row, or closing row (kind "X").
    void entry(const QString& account, const QString& date, const char* dc, double amount,
               const QString& memo = {}, const QString& kind = QStringLiteral("T"),
               const QString& dept = {}) {
        // A code without a slash is a general account whose detail part is 000.
        const QStringList code = account.split(u'/');
        // noteno is "T" plus the serial padded to eight digits, so the first entry in a test is
        // T00000001.
        insertRow("AcACC", {{"num_1", code[0]},
                            {"num_2", code.value(1, QStringLiteral("000"))},
                            {"notedate", date},
                            {"notedef", kind},
                            {"noteno", QStringLiteral("T%1").arg(++m_serial, 8, 10, QChar(u'0'))},
                            {"noteseq", QStringLiteral("0001")},
                            {"memo", memo},
                            {"DC", QString::fromUtf8(dc)},
                            {"Moneys", amount},
                            {"deptno", dept}});
        // Closing rows (kind X) get no month row here. closing2009 adds the single month row it
        // needs itself.
        if (kind != QStringLiteral("X"))
            addToMonthRow(account, date, dc, amount);
    }
    // What posting adds to an account's month row (the fixture's years are calendar years).
    void addToMonthRow(const QString& account, const QString& date, const char* dc, double amount) {
        // The code is split the same way as in entry, so a missing detail part also becomes 000.
        const QStringList code = account.split(u'/');
        // Year and month appear twice in the key, both taken from the entry date.
        vouchers::MonthRowKey key{{},
                                  code[0],
                                  code.value(1, QStringLiteral("000")),
                                  date.left(4),
                                  date.mid(4, 2),
                                  date.left(4),
                                  date.mid(4, 2)};
        vouchers::MonthDelta delta;
        (QString::fromUtf8(dc) == u"借" ? delta.debit : delta.credit) = Money::fromStored(amount);
        (QString::fromUtf8(dc) == u"借" ? delta.debitCount : delta.creditCount) = 1;
        vouchers::VoucherStore store(company());
        // addAccountTotal reports how many rows it changed. Zero means the month row does not
        // exist yet, so it is inserted with this delta instead.
        auto changed = store.addAccountTotal(key, delta, date);
        ASSERT_TRUE(changed);
        if (*changed == 0) {
            ASSERT_TRUE(store.insertAccountTotal(key, delta, date));
        }
    }
    // What year-end closing writes for 2009: the profit row at the year's end, the opening
    // rows and the carry-forward row on the first day of 2010.
    void closing2009(double cash) {
        // The profit row is dated 20091231 with kind X and, unlike the other closing rows, also
        // gets a month row.
        entry("3353", "20091231", "貸", 999, "本期損益", "X");
        addToMonthRow("3353", "20091231", "貸", 999); // the closing's profit row
        // The opening rows on the first day of 2010 carry the cash into 1111 and the offset into
        // 3353. The carry-forward row has a zero amount.
        entry("1111", "20100101", "借", cash, "期初金額", "X");
        entry("3353", "20100101", "貸", cash, "期初金額", "X");
        entry("3353", "20100101", "借", 0, "上期結轉", "X");
    }
    // Runs with decimals "0". Any stop of runLedger yields nullopt, and its messages are left to
    // the prompter's expectations.
    std::optional<books::Ledger> ledger(LedgerKind kind, const QString& from, const QString& to,
                                        books::AccountRange range = {}) {
        books::LedgerStore store(company());
        auto run =
            books::runLedger(store, m_session, m_prompter, "0", {kind, from, to, std::move(range)});
        if (!run)
            return std::nullopt;
        return run->ledger;
    }
    // Linear search by both codes. Returns nullptr when the ledger omits the account.
    static const books::LedgerBalance* find(const books::Ledger& l, const QString& num_1,
                                            const QString& num_2) {
        for (const books::LedgerBalance& b : l.balances)
            if (b.Num_1 == num_1 && b.Num_2 == num_2)
                return &b;
        return nullptr;
    }
    int m_serial = 0;
};

// F, D, C of 1111/000 in the general ledger with detail accounts.
struct OpeningCase {
    // name labels the failing case in the assertion output.
    const char* name;
    const char* from;
    const char* to;
    // Opening balance (F), period debit (D) and period credit (C), in whole currency units.
    qint64 F, D, C;
};

TEST_F(LedgerTest, OpeningBalanceFollowsTheCarryForwardRule) {
    // Before closing, 100 - 30 + 5 = 75, which is the cash amount the closing carries into 2010.
    entry("1111", "20090105", "借", 100);
    entry("1111", "20090210", "貸", 30);
    entry("1111", "20091215", "借", 5);
    closing2009(75);
    // A kind T entry on the opening day, kept apart from the closing rows that share its date.
    entry("1111", "20100101", "借", 7); // a voucher on the first day of the new year
    entry("1111", "20100120", "貸", 2);
    // February has only the 100 before it. From 20100101 the opening row 75 is F and the 7 is
    // movement. From 20100115 the opening day's 7 joins F, giving 82. From 20091201 F is 100 - 30
    // = 70, movement is 5 + 7 = 12, and the 75 opening row is skipped.
    const OpeningCase cases[] = {
        {"no closing yet: every entry before the start", "20090201", "20090228", 100, 0, 30},
        {"start on the first day of a closed year", "20100101", "20100131", 75, 7, 2},
        {"within a closed year", "20100115", "20100131", 82, 0, 2},
        {"across the year-end: closing rows are no movement", "20091201", "20100131", 70, 12, 2},
    };
    for (const OpeningCase& c : cases) {
        const auto l = ledger(LedgerKind::GeneralDetail, c.from, c.to);
        ASSERT_TRUE(l) << c.name;
        const books::LedgerBalance* cash = find(*l, "1111", "000");
        ASSERT_NE(cash, nullptr) << c.name;
        EXPECT_EQ(cash->MoneyF, Money::fromWhole(c.F)) << c.name;
        EXPECT_EQ(cash->MoneyD, Money::fromWhole(c.D)) << c.name;
        EXPECT_EQ(cash->MoneyC, Money::fromWhole(c.C)) << c.name;
        // The closing balance must be F + D - C, e.g. 70 + 12 - 2 = 80 for the last case.
        EXPECT_EQ(cash->MoneyL, Money::fromWhole(c.F + c.D - c.C)) << c.name;
    }
    // Across the year-end the profit row (本期損益) of 3353 is no movement either.
    const auto across = ledger(LedgerKind::General, "20091201", "20100131");
    ASSERT_TRUE(across);
    // 3353 holds only closing rows, so across the year-end it has no opening and no movement and
    // is absent, even though its profit row has a month row.
    EXPECT_EQ(find(*across, "3353", "000"), nullptr);
}

TEST_F(LedgerTest, EachLedgerDropsItsOwnAccounts) {
    // 1112: opening nets to zero, no entry in the period. 1113/001: only an entry in the
    // period. 1114: no row at all.
    entry("1112", "20090105", "借", 40);
    entry("1112", "20090106", "貸", 40);
    // 25.5 is fractional: 255 000 units at 0.0001 each, as the asserted values show.
    entry("1113/001", "20090310", "借", 25.5);
    entry("1113/002", "20090311", "貸", 10);

    const auto detailed = ledger(LedgerKind::GeneralDetail, "20090301", "20090331");
    ASSERT_TRUE(detailed);
    // With a zero opening and no entry in the period, 1112 is dropped from the general ledger with
    // detail.
    EXPECT_EQ(find(*detailed, "1112", "000"), nullptr);
    EXPECT_NE(find(*detailed, "1113", "001"), nullptr);
    EXPECT_EQ(find(*detailed, "1114", "000"), nullptr);
    // Detail balances are summed per general account: 1113 is 25.5 - 10 = 15.5, or 155 000 units.
    // Only 1113 has a detail balance here, so the list holds one total.
    const QList<books::LedgerBalance> totals = books::generalAccountTotals(*detailed);
    ASSERT_EQ(totals.size(), 1);
    EXPECT_EQ(totals[0].Num_1, "1113");
    EXPECT_EQ(totals[0].MoneyL, Money::fromUnits(155'000));

    const auto general = ledger(LedgerKind::General, "20090301", "20090331");
    ASSERT_TRUE(general);
    // The plain general ledger keeps 1112 even though every figure is zero, unlike the detailed
    // form.
    const books::LedgerBalance* zero = find(*general, "1112", "000");
    ASSERT_NE(zero, nullptr); // printed with zeros
    EXPECT_TRUE(zero->MoneyF.isZero() && zero->MoneyL.isZero());
    const books::LedgerBalance* banks = find(*general, "1113", "000");
    ASSERT_NE(banks, nullptr); // the detail accounts count for their general account
    // The debit of 1113/001 and the credit of 1113/002 both land on 1113/000.
    EXPECT_EQ(banks->MoneyD, Money::fromUnits(255'000));
    EXPECT_EQ(banks->MoneyC, Money::fromWhole(10));
    EXPECT_EQ(find(*general, "1114", "000"), nullptr);
    // Ledger totals add the period movements, and only 1113 moved in March.
    EXPECT_EQ(general->debitTotal, Money::fromUnits(255'000));
    EXPECT_EQ(general->creditTotal, Money::fromWhole(10));

    const auto detail = ledger(LedgerKind::Detail, "20090301", "20090331");
    ASSERT_TRUE(detail);
    // The detail ledger drops 1112 as the detailed general ledger does.
    for (const books::LedgerLine& line : detail->lines)
        EXPECT_NE(line.Num_1, "1112");
}

TEST_F(LedgerTest, DetailLedgerRunsTheBalanceAndPrintsADateOnce) {
    // Department 010 has a name and 999 has none, so that line shows an empty department.
    insertRow("Depart", {{"Deptno", "010"}, {"DeptName", "業務部"}});
    // The February debit becomes the March opening balance of 1,000.
    entry("1111", "20090201", "借", 1000);
    entry("1111", "20090305", "借", 200, "收款", "T", "010");
    entry("1111", "20090305", "貸", 50, "付款", "T", "999");
    entry("1111", "20090306", "貸", 30, "付款二");
    const auto l = ledger(LedgerKind::Detail, "20090301", "20090331");
    ASSERT_TRUE(l);
    // ID | date | memo | dept | debit | credit | balance, as printed
    const QStringList wanted = {
        "0|||期初金額||||1,000",         "1|98/03/05|T00000002|收款|業務部|200|0|1,200",
        "2||T00000003|付款||0|50|1,150", "3|98/03/06|T00000004|付款二||0|30|1,120",
        "4|||期間借貸金額合計||200|80|", "5|||期末餘額||||1,120"};
    // Lines are: ID 0 opening, then entries with the running balance 1,000 + 200 = 1,200, - 50 =
    // 1,150, - 30 = 1,120, then period totals 200 and 80, then the closing balance. Dates use the
    // Minguo year (2009 is 98) and appear only on a day's first line. Entry lines print zero
    // amounts as 0.
    QStringList seen;
    for (const books::LedgerLine& line : l->lines)
        seen << QString::number(line.ID) + u'|' + line.NoteDate + u'|' + line.NoteNo + u'|' +
                    line.Memo + u'|' + line.DeptName + u'|' +
                    books::ledgerLineAmount(line, line.MoneyD, 0) + u'|' +
                    books::ledgerLineAmount(line, line.MoneyC, 0) + u'|' +
                    books::ledgerLineAmount(line, line.MoneyL, 0);
    // ledgerLineAmount with 0 decimals prints thousands separators, as in 1,000.
    EXPECT_EQ(seen, wanted);
}

TEST_F(LedgerTest, DetailRangeTakesDetailBoundsBesideTheirGeneralAccounts) {
    // One debit of 1 per account in March gives each account a block in the detail ledger.
    for (const char* account : {"1112", "1113/001", "1113/002", "1113/004", "1114", "1131"})
        entry(QString::fromLatin1(account), "20090310", "借", 1);
    // Each account block starts with a line whose ID is 0, so collecting those lines lists the
    // accounts in printed order.
    auto accountsOf = [](const books::Ledger& l) {
        QStringList out;
        for (const books::LedgerLine& line : l.lines)
            if (line.ID == 0)
                out << line.Num_1 + u'/' + line.Num_2;
        return out;
    };
    // As the cases show, a range reads lower general, lower detail, upper general, upper detail.
    // An empty upper detail takes every detail of 1114, and upper detail 003 cuts off 1113/004. A
    // detail bound without its general code is ignored, so that range starts at the first account.
    // Spaces around a general code are trimmed.
    const struct {
        books::AccountRange range;
        QStringList accounts;
    } cases[] = {
        {{"1113", "002", "1114", ""}, {"1113/002", "1113/004", "1114/000"}},
        {{"1113", "002", "1113", "003"}, {"1113/002"}},
        {{"", "002", "1113", ""}, {"1112/000", "1113/001", "1113/002", "1113/004"}},
        {{" 1112 ", "", "1113", ""}, {"1112/000", "1113/001", "1113/002", "1113/004"}},
    };
    for (const auto& c : cases) {
        const auto l = ledger(LedgerKind::Detail, "20090301", "20090331", c.range);
        ASSERT_TRUE(l);
        EXPECT_EQ(accountsOf(*l), c.accounts)
            << c.range.a1.toStdString() << "/" << c.range.a2.toStdString();
    }
    // The general ledger with detail accounts ignores detail bounds.
    const auto general =
        ledger(LedgerKind::GeneralDetail, "20090301", "20090331", {"1113", "002", "1113", "003"});
    ASSERT_TRUE(general);
    EXPECT_EQ(general->balances.size(), 3);
}

TEST_F(LedgerTest, RunStopsWithTheSystemsMessages) {
    entry("1111", "20090310", "借", 1);
    books::LedgerStore store(company());
    // Decimals "3" is refused with this message.
    m_prompter.expectMessage("金額小數位數必須為 0,1,2");
    EXPECT_FALSE(books::runLedger(store, m_session, m_prompter, "3",
                                  {LedgerKind::General, "20090301", "20090331", {}}));
    // January has no entries and no opening before it, so there is nothing to print.
    m_prompter.expectMessage("無資料可印\r科目期間無期初且無異動");
    EXPECT_FALSE(books::runLedger(store, m_session, m_prompter, "0",
                                  {LedgerKind::General, "20090101", "20090131", {}}));
    // 9999 has no chart row, and every ledger kind stops with the missing-data message once this
    // account is in range.
    entry("9999", "20090311", "借", 1); // an account the chart does not hold
    for (LedgerKind kind : {LedgerKind::GeneralDetail, LedgerKind::General, LedgerKind::Detail}) {
        m_prompter.expectMessage("匯製報表時發生錯誤\r發現錯誤: 會計科目表遺失資料");
        EXPECT_FALSE(books::runLedger(store, m_session, m_prompter, "0",
                                      {kind, "20090301", "20090331", {}}));
    }
    // Outside the range it is not looked for.
    EXPECT_TRUE(
        books::runLedger(store, m_session, m_prompter, "0",
                         {LedgerKind::Detail, "20090301", "20090331", {"", "", "1111", ""}}));
}

TEST_F(LedgerTest, LayoutsGroupTotalAndRuleAsPrinted) {
    entry("1113/001", "20090310", "借", 25);
    entry("1113/002", "20090311", "貸", 10);
    entry("1114", "20090201", "借", 8);
    // Uses A4 with default options. The dereference relies on bookPage succeeding.
    const report::PageSetup page = *books::bookPage(report::PaperChoice::A4, {});
    books::LedgerPrintTexts texts{
        QStringLiteral("測試公司"), {}, {}, report::SignatureBlock::defaults()};
    // Signature slot 4 is given a name so the test can check that it is printed.
    texts.signature.names[4] = QStringLiteral("李登帳");

    const auto detailed = ledger(LedgerKind::GeneralDetail, "20090301", "20090331");
    ASSERT_TRUE(detailed);
    texts.periodLabel = books::ledgerPeriodLabel(detailed->request, m_session);
    texts.accountLabel = books::ledgerAccountLabel(*detailed);
    // Rendered with 0 decimals and a fixed print date of 2009-03-20.
    auto doc = books::renderLedger(*detailed, 0, page, texts, QDate(2009, 3, 20));
    ASSERT_TRUE(doc) << doc.error().detail.toStdString();
    const report::Page& p = doc->pages[0];
    // "15" is the 1113 total of 25 - 10 at 0 decimals. The period is printed in Minguo years, and
    // the whole ledger fits one page.
    for (const char* text : {"總分類帳(含明細)", "列印期間：98/03/01 至 98/03/31",
                             "會計科目：全部科目", "會計科目：1113  000", "科目名稱：銀行存款",
                             "合  計  ：", "15", "頁次：1 / 1", "核准", "李登帳"})
        EXPECT_TRUE(p.hasText(QString::fromUtf8(text))) << text;

    const auto detail = ledger(LedgerKind::Detail, "20090301", "20090331");
    ASSERT_TRUE(detail);
    doc = books::renderLedger(*detail, 0, page, texts, QDate(2009, 3, 20));
    ASSERT_TRUE(doc);
    // One page each for 1113/001, 1113/002 and 1114.
    ASSERT_EQ(doc->pageCount(), 3); // each account on a page of its own
    EXPECT_TRUE(doc->pages[0].hasText(QStringLiteral("會計科目：1113 001")));
    EXPECT_TRUE(doc->pages[2].hasText(QStringLiteral("會計科目：1114 000")));
    // The rule above the period totals: on 1113/001 (one entry), not on 1114 (none).
    auto fullWidthRules = [](const report::Page& page) {
        int n = 0;
        for (const report::PageItem& item : page.items)
            if (item.kind == report::PageItemKind::Line && item.rect.height() == 0 &&
                item.rect.width() > 180)
                ++n;
        return n;
    };
    // Heading frame (2) and a rule under each line: 1113/001 has four lines and the rule,
    // 1114 three lines and no rule.
    EXPECT_EQ(fullWidthRules(doc->pages[0]), 2 + 4 + 1);
    // 1114's only entry is in February, so in March it has no entry line and no rule above the
    // totals.
    EXPECT_EQ(fullWidthRules(doc->pages[2]), 2 + 3);
}

TEST_F(LedgerTest, DetailWorkbookHasABlockPerAccountOfTheRange) {
    entry("1113/001", "20090310", "借", 25, "存入");
    // Range 1113/001 to 1113/002; the workbook is built with decimals 2.
    const auto l =
        ledger(LedgerKind::Detail, "20090301", "20090331", {"1113", "001", "1113", "002"});
    ASSERT_TRUE(l);
    const report::Spreadsheet sheet =
        books::ledgerWorkbook(*l, 2, QStringLiteral("測試公司"), m_session, QDate(2009, 3, 20));
    EXPECT_EQ(sheet.sheetName(), "明細分類帳");
    // Non-text cells read as empty strings.
    auto text = [&](int row, int column) {
        const auto v = sheet.value(row, column);
        return std::holds_alternative<QString>(v) ? std::get<QString>(v) : QString();
    };
    EXPECT_EQ(text(1, 1), "測試公司");
    // Row 4 states the requested range, and each account then opens with its own header at row 6.
    EXPECT_EQ(text(4, 1), "會計科目： [1113 001] 至 [1113 002]");
    EXPECT_EQ(text(5, 1), "製表日期：2009/03/20");
    EXPECT_EQ(text(6, 1), "會計科目： 1113 001");
    EXPECT_EQ(text(6, 4), "科目名稱： 銀行存款-臺灣銀行");
    EXPECT_EQ(text(7, 1), "傳票日期");
    EXPECT_EQ(text(8, 4), "期初金額");
    EXPECT_EQ(text(9, 4), "存入");
    // Amounts are numeric cells, and the empty credit of the entry is written as 0.0.
    EXPECT_EQ(std::get<double>(sheet.value(9, 6)), 25.0);
    EXPECT_EQ(std::get<double>(sheet.value(9, 7)), 0.0); // empty amounts are written as 0
    EXPECT_EQ(text(11, 4), "期末餘額");
    // 1113/002 has no lines but keeps its two header rows after one empty row.
    EXPECT_EQ(text(13, 1), "會計科目： 1113 002");
    EXPECT_EQ(text(14, 8), "結    餘");
    // Money cells carry a two-decimal number format, matching the decimals passed above.
    EXPECT_EQ(sheet.effectiveStyle(9, 6).numberFormat.value_or(QString()), "###,###,##0.00");
    QTemporaryDir dir;
    // Saving into a temporary directory checks that the workbook writes out as xlsx.
    EXPECT_TRUE(sheet.save(dir.filePath("明細分類帳.xlsx")));
}

// The general ledgers' sums from the month rows equal those from the entries, on vouchers
// posted through the service (changed, voided and deleted ones among them) and a closing, for
// a calendar year and a year that starts in July, over ranges that cut months, start on a
// closed year's first day and cross the year-end.
TEST_F(LedgerTest, MonthRowsGiveTheSumsTheEntriesGive) {
    using vouchers::VoucherKind;
    // Rows with a zero count are skipped and the rest are sorted, so the two sources are compared
    // regardless of row order.
    const auto sumsText = [](const QList<db::AccountSums>& sums) {
        QStringList rows;
        for (const db::AccountSums& s : sums)
            if (s.count > 0)
                rows << QStringList{s.num_1,           s.num_2,           s.F.toPlainText(),
                                    s.D.toPlainText(), s.C.toPlainText(), QString::number(s.count)}
                            .join(u'|');
        rows.sort();
        return rows.join(u'\n').toStdString();
    };
    // Two passes: one with calendar years and one with years starting in July from 2008.
    for (const bool july : {false, true}) {
        SCOPED_TRACE(july ? "July year" : "calendar year");
        // TearDown then SetUp is run by hand so each pass builds its data from the fixture's
        // start.
        TearDown();
        SetUp();
        if (july)
            useJulyYear(QStringLiteral("2008"));
        add(VoucherKind::Receipt, "20090105", {"|4111|000||一月|300.5", "|7119|000||雜項|20"});
        add(VoucherKind::Payment, "20090131", {"|6111|000|000|薪資|80.25"});
        add(VoucherKind::Transfer, "20090215", {"借|1113|001||存|100", "貸|1111|000||現|100"});
        // A changed voucher (9 becomes 19), a voided one and a deleted one: both sources must
        // agree after these edits.
        const QString changed =
            add(VoucherKind::Transfer, "20090301", {"借|1112|000||x|9", "貸|1111|000||x|9"});
        ASSERT_TRUE(change("T", changed, {"借|1112|000||x|19", "貸|1111|000||x|19"}));
        const QString voided = add(VoucherKind::Receipt, "20090316", {"|4111|000||作廢|5"});
        m_prompter.expectQuestion("確定作廢此筆記錄?", shell::Answer::Yes);
        ASSERT_TRUE(service().voidVoucher("D", voided));
        const QString gone = add(VoucherKind::Payment, "20090630", {"|6111|000|000|刪|4"});
        m_prompter.expectQuestion("確定刪除此筆記錄?", shell::Answer::Yes);
        ASSERT_TRUE(service().remove("C", gone));
        add(VoucherKind::Transfer, "20090701", {"借|1113|002||七|30", "貸|4111|000||七|30"});
        add(VoucherKind::Receipt, "20091231", {"|4111|000||年底|12"});
        // The closing rows from closing2009 are kind X, and both sums must treat them alike.
        closing2009(153.5);
        add(VoucherKind::Transfer, "20100101", {"借|1112|000||新年|7", "貸|1111|000||新年|7"});
        add(VoucherKind::Payment, "20100120", {"|6111|000|000|一月|2"});

        books::LedgerStore store(company());
        // The ranges cut months, start on the closed year's first day, cross the year-end, and one
        // runs backwards (20090301 to 20090228).
        const std::pair<const char*, const char*> ranges[] = {
            {"20090101", "20091231"}, {"20090110", "20090220"}, {"20090201", "20090315"},
            {"20090105", "20090131"}, {"20100101", "20100131"}, {"20100115", "20100228"},
            {"20091201", "20100131"}, {"20091215", "20100110"}, {"20090301", "20090228"},
            {"20090601", "20090731"},
        };
        for (const auto& [from, to] : ranges) {
            // The carry-forward date for each start date goes into the request for both sums.
            auto y = store.postings().carryForwardDate(from);
            ASSERT_TRUE(y);
            for (const bool byGeneral : {false, true}) {
                SCOPED_TRACE(from + std::string("-") + to + (byGeneral ? " general" : ""));
                // The same request is run once by detail account and once by general account.
                const db::SumsRequest request{{}, *y, from, to, byGeneral};
                auto entries = db::sumsFromEntries(store.postings(), request);
                auto months = db::sumsFromMonthRows(store.postings(), request);
                ASSERT_TRUE(entries && months);
                // Every range, the backwards one included, must return some rows.
                EXPECT_FALSE(entries->isEmpty());
                // Compared as sorted text, so amounts and counts must match exactly.
                EXPECT_EQ(sumsText(*months), sumsText(*entries));
            }
        }
    }
}

} // namespace
