// posting_test.cpp: the ledger entries and month totals that saving, changing, deleting and
// voiding write, on a fresh template company.

#include "tests/vouchers/voucherfixture.h"

#include "vouchers/linespec.h"

using namespace vouchers;
using testing_support::VoucherFixture;

namespace {

// Kind codes as stored: T for transfer vouchers and D for cash receipts, as the entry and removal
// calls use them.
const QString T = QStringLiteral("T");
const QString D = QStringLiteral("D");

class PostingTest : public VoucherFixture {};

} // namespace

TEST_F(PostingTest, TransferVoucherGivesOneEntryPerLineAndMonthRows) {
    const QString no =
        add(VoucherKind::Transfer, "20090315", {"借|1111|000||收款|100", "貸|4111|000||銷貨|100"});
    // The first voucher saved on this date gets this number.
    EXPECT_EQ(no, "903150001");
    // One entry per line, with sequences starting at 0001.
    const auto rows = entries(T, no);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].noteseq, "0001");
    EXPECT_EQ(rows[0].Cdate, "20090315"); // the voucher date is the working date while adding

    // Month rows are keyed by account/sub-account, year and period; each line adds its amount to
    // Dmoney or Cmoney and 1 to debtno or creditno.
    const auto cash = accountRow("1111/000", "2009", "03");
    ASSERT_TRUE(cash);
    EXPECT_DOUBLE_EQ(cash->Dmoney, 100);
    EXPECT_DOUBLE_EQ(cash->debtno, 1);
    EXPECT_DOUBLE_EQ(cash->Cmoney, 0);
    EXPECT_DOUBLE_EQ(cash->creditno, 0);
    EXPECT_EQ(cash->acyear, "2009");
    EXPECT_EQ(cash->acmonth, "03");
    EXPECT_EQ(cash->CDate, "20090315");
    const auto sales = accountRow("4111/000", "2009", "03");
    ASSERT_TRUE(sales);
    EXPECT_DOUBLE_EQ(sales->Cmoney, 100);
    EXPECT_DOUBLE_EQ(sales->creditno, 1);
    EXPECT_DOUBLE_EQ(sales->debtno, 0);
}

TEST_F(PostingTest, CashReceiptAddsOneCashEntryCountedOnce) {
    const QString no =
        add(VoucherKind::Receipt, "20090315", {"|4111|000||貨款|300", "|7119|000||雜項|200"});
    // Receipt lines are stored as credits, and the header takes the cash account 1111.
    const Voucher& saved = service().current();
    ASSERT_EQ(saved.lines.size(), 2);
    EXPECT_EQ(saved.lines[0].DC, "貸");
    EXPECT_EQ(saved.lines[1].DC, "貸");
    EXPECT_EQ(saved.header.num_1, "1111");

    // Saving adds a third entry: one debit on the header's cash account for the sum 300 + 200 =
    // 500, carrying the first line's memo.
    const auto rows = entries(D, no);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2].noteseq, "0003");
    EXPECT_EQ(rows[2].num_1, "1111");
    EXPECT_EQ(rows[2].DC, "借");
    EXPECT_DOUBLE_EQ(rows[2].Moneys, 500);
    EXPECT_EQ(rows[2].memo, "貨款");

    const auto cash = accountRow("1111/000", "2009", "03");
    ASSERT_TRUE(cash);
    EXPECT_DOUBLE_EQ(cash->Dmoney, 500);
    // The cash debit is a single entry, so debtno counts 1, not one per receipt line.
    EXPECT_DOUBLE_EQ(cash->debtno, 1);
    EXPECT_DOUBLE_EQ(accountRow("7119/000", "2009", "03")->creditno, 1);
}

TEST_F(PostingTest, JulyStartCompanyCountsPeriodsFromJulyAndAcceptsJanuaryToJune) {
    useJulyYear(QStringLiteral("2009"));
    add(VoucherKind::Transfer, "20100630", {"借|1112|000||六月|10", "貸|1111|000||六月|10"});
    add(VoucherKind::Transfer, "20100701", {"借|1112|000||七月|20", "貸|1111|000||七月|20"});
    add(VoucherKind::Transfer, "20100115", {"借|1112|000||一月|30", "貸|1111|000||一月|30"});

    // Rows are looked up by accounting year and period: 30 June 2010 is period 12 of year 2009,
    // while the row still stores the calendar year 2010 and month 06.
    const auto june = accountRow("1112/000", "2009", "12");
    ASSERT_TRUE(june);
    EXPECT_EQ(june->acyear, "2010");
    EXPECT_EQ(june->acmonth, "06");
    EXPECT_DOUBLE_EQ(june->Dmoney, 10);
    // 1 July 2010 opens year 2010 as period 01.
    const auto july = accountRow("1112/000", "2010", "01");
    ASSERT_TRUE(july);
    EXPECT_EQ(july->acmonth, "07");
    // January 2010 is period 07 of year 2009.
    const auto january = accountRow("1112/000", "2009", "07");
    ASSERT_TRUE(january);
    EXPECT_DOUBLE_EQ(january->Dmoney, 30);

    // A date before the year began is refused with this message, so enter gives nothing and cancel
    // leaves the add state.
    m_prompter.expectMessage("輸入日期不得在結帳之前");
    auto early = enter(VoucherKind::Transfer, "20090630", {"借|1112|000||x|1", "貸|1111|000||x|1"});
    EXPECT_FALSE(early);
    service().cancel();
}

// Only the debit line names department 000; the credit line has none, so AcDEPT holds one row.
TEST_F(PostingTest, DepartmentRowsOnlyForLinesWithADepartment) {
    add(VoucherKind::Transfer, "20090315", {"借|6111|000|000|薪資|100", "貸|1111|000||付現|100"});
    const auto dept = deptRow("000", "6111/000", "2009", "03");
    ASSERT_TRUE(dept);
    EXPECT_DOUBLE_EQ(dept->Dmoney, 100);
    EXPECT_DOUBLE_EQ(dept->Cmoney, 0);
    EXPECT_EQ(dept->acmonth, "03");
    EXPECT_EQ(rowCount("AcDEPT"), 1);
}

TEST_F(PostingTest, ChangingAnAmountMovesTotalsByTheDifference) {
    const QString no =
        add(VoucherKind::Transfer, "20090315", {"借|1112|000||零用|100", "貸|1111|000||付現|100"});
    // The change takes the old lines' figures back before adding the new ones: Dmoney becomes 150,
    // not 250, and the count stays 1.
    auto changed = change(T, no, {"借|1112|000||零用|150", "貸|1111|000||付現|150"});
    ASSERT_TRUE(changed) << changed.error().detail.toStdString();
    EXPECT_EQ(*changed, no);
    EXPECT_DOUBLE_EQ(accountRow("1112/000", "2009", "03")->Dmoney, 150);
    EXPECT_DOUBLE_EQ(accountRow("1112/000", "2009", "03")->debtno, 1);
    EXPECT_DOUBLE_EQ(accountRow("1111/000", "2009", "03")->creditno, 1);
    const auto rows = entries(T, no);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_DOUBLE_EQ(rows[0].Moneys, 150);
    EXPECT_EQ(service().current().lines[0].stamps.Uuser, "TAVRO");

    // A change that is cancelled writes nothing.
    ASSERT_TRUE(service().beginChange(T, no));
    // Editing a line during a change alters only the voucher in memory; after cancel the state is
    // Browsing and the stored entry and total still hold 150.
    VoucherLine line = service().current().lines[0];
    line.Moneys = core::Money::fromWhole(999);
    ASSERT_TRUE(service().setLine(0, line));
    service().cancel();
    EXPECT_EQ(service().state(), EditState::Browsing);
    EXPECT_DOUBLE_EQ(accountRow("1112/000", "2009", "03")->Dmoney, 150);
    EXPECT_DOUBLE_EQ(entries(T, no)[0].Moneys, 150);
}

TEST_F(PostingTest, DeletingAndVoidingTakeFiguresBackAndKeepZeroRows) {
    const QString first = add(VoucherKind::Receipt, "20090315", {"|4111|000||一|300"});
    const QString second = add(VoucherKind::Receipt, "20090315", {"|4111|000||二|200"});
    // Each receipt adds one cash entry, so two receipts count 2.
    EXPECT_DOUBLE_EQ(accountRow("1111/000", "2009", "03")->debtno, 2);

    // Removal asks first; the scripted Yes lets it go ahead.
    m_prompter.expectQuestion("確定刪除此筆記錄?", shell::Answer::Yes);
    ASSERT_TRUE(service().remove(D, first));
    EXPECT_TRUE(entries(D, first).isEmpty());
    // Deleting takes the first receipt's 300 and one count back: 500 - 300 = 200.
    EXPECT_DOUBLE_EQ(accountRow("1111/000", "2009", "03")->Dmoney, 200);
    EXPECT_DOUBLE_EQ(accountRow("1111/000", "2009", "03")->debtno, 1);

    m_prompter.expectQuestion("確定作廢此筆記錄?", shell::Answer::Yes);
    // Voiding removes the entries and takes the figures back as a delete does, but keeps the
    // header and lines with outcode set.
    ASSERT_TRUE(service().voidVoucher(D, second));
    EXPECT_TRUE(entries(D, second).isEmpty());
    const auto cash = accountRow("1111/000", "2009", "03");
    ASSERT_TRUE(cash); // a row at zero stays
    EXPECT_DOUBLE_EQ(cash->Dmoney, 0);
    EXPECT_DOUBLE_EQ(cash->debtno, 0);
    EXPECT_DOUBLE_EQ(accountRow("4111/000", "2009", "03")->creditno, 0);
    ASSERT_TRUE(service().show(D, second));
    EXPECT_TRUE(service().current().header.outcode);
    EXPECT_EQ(service().current().lines.size(), 1); // header and lines stay
    // One header remains, the voided receipt's; the deleted one is gone.
    EXPECT_EQ(rowCount("AcNOTH"), 1);
}

TEST_F(PostingTest, SettledVoucherIsNeitherDeletedNorVoidedAndNothingChanges) {
    const QString earlier =
        add(VoucherKind::Transfer, "20090315", {"借|1141|000||賒銷|100", "貸|4111|000||賒銷|100"});
    const QString later =
        add(VoucherKind::Transfer, "20090316", {"借|1111|000||收款|40", "貸|1141|000||收款|40"});
    insertRow("AcCounter", {{"Notedef", T},
                            {"Noteno", later},
                            {"Noteseq", "0002"},
                            {"Dnotedef", T},
                            {"Dnoteno", earlier},
                            {"Dnoteseq", "0001"},
                            {"Acmoney", 40.0},
                            {"Notedate", "20090316"}});
    ASSERT_TRUE(company().update("AcACC", {{"Acmoney", 40.0}},
                                 {{"notedef", T}, {"noteno", earlier}, {"noteseq", "0001"}}));

    m_prompter.expectQuestion("確定刪除此筆記錄?", shell::Answer::Yes);
    // Delete asks first and then refuses the settled voucher; its entries, the 1141 total and all
    // four line rows stay.
    m_prompter.expectMessage("本張傳票已沖過帳，不允許刪除");
    EXPECT_FALSE(service().remove(T, earlier));
    EXPECT_EQ(entries(T, earlier).size(), 2);
    EXPECT_DOUBLE_EQ(accountRow("1141/000", "2009", "03")->Dmoney, 100);
    EXPECT_EQ(rowCount("AcNOTD"), 4);

    // Voiding is refused with a message alone, without a question first.
    m_prompter.expectMessage("己有對沖或被對沖資料");
    EXPECT_FALSE(service().voidVoucher(T, earlier));

    // A change keeps the settled amount of the entry that later vouchers settled.
    ASSERT_TRUE(change(T, earlier, {"借|1141|000||賒銷|120", "貸|4111|000||賒銷|120"}));
    EXPECT_DOUBLE_EQ(entries(T, earlier)[0].Acmoney, 40);

    // Deleting the settling voucher releases its link: the settled entry loses that amount.
    m_prompter.expectQuestion("確定刪除此筆記錄?", shell::Answer::Yes);
    // Deleting the later voucher removes its link row and subtracts its 40 from the earlier
    // entry's settled amount: 40 - 40 = 0.
    ASSERT_TRUE(service().remove(T, later));
    EXPECT_EQ(rowCount("AcCounter"), 0);
    EXPECT_DOUBLE_EQ(entries(T, earlier)[0].Acmoney, 0);
}

TEST_F(PostingTest, FailedChangeLeavesTheStoredVoucherAsItWas) {
    const QString no =
        add(VoucherKind::Transfer, "20090315", {"借|1112|000||零用|100", "貸|1111|000||付現|100"});
    const QString tooWide = QString(21, QChar(u'摘')); // 42 Big5 bytes, the field holds 40
    m_prompter.expectMessage("資料有誤，系統將取消此張傳票，重新作業");
    // The too-wide memo makes the change fail; the service returns to Browsing and the stored
    // entries, totals and memo are all as before, so no part of the change is written.
    auto changed = change(T, no, {"借|1112|000||" + tooWide + "|150", "貸|1111|000||付現|150"});
    ASSERT_FALSE(changed);
    EXPECT_EQ(changed.error().code, core::ErrorCode::TooWide);
    EXPECT_EQ(service().state(), EditState::Browsing);
    EXPECT_DOUBLE_EQ(accountRow("1112/000", "2009", "03")->Dmoney, 100);
    EXPECT_DOUBLE_EQ(accountRow("1112/000", "2009", "03")->debtno, 1);
    const auto rows = entries(T, no);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_DOUBLE_EQ(rows[0].Moneys, 100);
    ASSERT_TRUE(service().show(T, no));
    EXPECT_EQ(service().current().lines[0].memo, "零用");
}

// A voucher writes its rows of each table at once: lines that meet on one month row are
// summed (each line still counts), a row is found whatever the case the account was typed
// in, and a voucher longer than one statement's rows is written whole.
TEST_F(PostingTest, LinesMeetingOnARowAreSummedAndRowsAreFoundIgnoringCase) {
    // Adds account 11AB to the chart so lines can name it typed in different cases.
    insertRow("AcSBJD", {{"num_0", "11"},
                         {"num_1", "11AB"},
                         {"num_2", "000"},
                         {"CName", "代收款"},
                         {"dptma", 0},
                         {"detail", 0}});
    add(VoucherKind::Transfer, "20090315", {"借|11AB|000||一|10", "貸|1111|000||一|10"});
    // Both debit lines of this voucher meet on the same month row as the first voucher's line.
    add(VoucherKind::Transfer, "20090316",
        {"借|11ab|000||二|20", "借|11Ab|000||三|5", "貸|1111|000||二|25"});
    const auto row = accountRow("11AB/000", "2009", "03");
    ASSERT_TRUE(row);
    // 10 + 20 + 5 = 35 on one row, three counted lines, and Udate set to the later voucher's date.
    EXPECT_DOUBLE_EQ(row->Dmoney, 35);
    EXPECT_DOUBLE_EQ(row->debtno, 3);
    EXPECT_EQ(row->Udate, "20090316");
    EXPECT_EQ(rowCount("AcBLCE"), 2); // no second row for the account typed in lower case
    // Each voucher has one credit line on 1111, so creditno is 2.
    EXPECT_DOUBLE_EQ(accountRow("1111/000", "2009", "03")->creditno, 2);

    // 120 debit lines of 1 and one credit of 120 make a voucher of 121 lines.
    QStringList many;
    for (int i = 0; i < 120; ++i)
        many << "借|1112|000||零用|1";
    many << "貸|1111|000||付現|120";
    const QString no = add(VoucherKind::Transfer, "20090317", many);
    EXPECT_EQ(entries(T, no).size(), 121);
    EXPECT_DOUBLE_EQ(accountRow("1112/000", "2009", "03")->debtno, 120);
    EXPECT_EQ(accountRow("1112/000", "2009", "03")->Udate, "20090317"); // created by many lines

    m_prompter.expectQuestion("確定刪除此筆記錄?", shell::Answer::Yes);
    ASSERT_TRUE(service().remove(T, no));
    EXPECT_DOUBLE_EQ(accountRow("1112/000", "2009", "03")->Dmoney, 0);
    EXPECT_DOUBLE_EQ(accountRow("1112/000", "2009", "03")->debtno, 0);
    // The delete takes back only this voucher: 1112 returns to 0 and the 1111 credit falls from
    // 155 to 10 + 25 = 35.
    EXPECT_DOUBLE_EQ(accountRow("1111/000", "2009", "03")->Cmoney, 35);
}
