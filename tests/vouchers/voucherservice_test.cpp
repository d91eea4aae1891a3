// voucherservice_test.cpp: the rules and messages of voucher entry: totals and balance, line
// validation, clean-up, the incomplete-voucher questions, date locks, numbering, voiding,
// restricted edit, the asset and external-document guards, external references, templates.

#include "tests/vouchers/voucherfixture.h"

#include <QDir>
#include <QSqlQuery>

#include "db/engineconfig.h"
#include "tests/support/printing.h"
#include "vouchers/linespec.h"
#include "vouchers/numbering.h"

using namespace vouchers;
using testing_support::VoucherFixture;

namespace {

const QString T = QStringLiteral("T");
const QString D = QStringLiteral("D");

class VoucherServiceTest : public VoucherFixture {};

// --- Totals, balance and line rules: one table ---

struct RuleCase {
    // The refusal is the message text that must stop the save. The notice is a message shown
    // without stopping it, and it is expected before any refusal.
    const char* name;
    const char* date;
    QStringList lines;
    const char* refusal; // nullptr: the voucher is saved
    const char* notice = nullptr;
};
void PrintTo(const RuleCase& c, std::ostream* os) {
    testing_support::printFields(os, c.name, c.date, c.lines);
}

class VoucherRules : public VoucherFixture, public ::testing::WithParamInterface<RuleCase> {};

// enter types a whole transfer voucher and saves it. The header count shows whether anything was
// written.
TEST_P(VoucherRules, SaveRefusesWithTheSystemMessageOrStores) {
    const RuleCase& c = GetParam();
    if (c.notice)
        m_prompter.expectMessage(QString::fromUtf8(c.notice));
    if (c.refusal)
        m_prompter.expectMessage(QString::fromUtf8(c.refusal));
    auto saved = enter(VoucherKind::Transfer, QString::fromLatin1(c.date), c.lines);
    if (c.refusal) {
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.error().code, core::ErrorCode::Refused);
        EXPECT_EQ(rowCount("AcNOTH"), 0);
    } else {
        ASSERT_TRUE(saved) << saved.error().detail.toStdString();
        EXPECT_EQ(rowCount("AcNOTH"), 1);
    }
}

// A line spec is side|account|sub-account|department|text|amount, with an optional project after
// the amount. Worked cases: 100.005 + 100.005 equals 200.01 exactly in ten-thousandths, so it
// balances. Thirteen digits are refused while twelve pass. 3353 is refused only in December.
// Lowercase d and C pass as sides. A zero line with an unknown account passes because zero lines
// go at the clean-up before any check. An unknown department on a managed account shows a notice
// and the voucher is still saved.
INSTANTIATE_TEST_SUITE_P(
    Vouchers, VoucherRules,
    ::testing::Values(
        RuleCase{
            "Unbalanced", "20090315", {"借|1112|000||x|100", "貸|1111|000||y|99.99"}, "借貸不平"},
        RuleCase{"BalancedInTenThousandths",
                 "20090315",
                 {"借|1112|000||x|100.005", "借|1112|000||x|100.005", "貸|1111|000||y|200.01"},
                 nullptr},
        RuleCase{"ThirteenDigits",
                 "20090315",
                 {"借|1112|000||x|1234567890123", "貸|1111|000||y|1234567890123"},
                 "金額欄位超出十二碼,請重新輸入!!"},
        RuleCase{"TwelveDigits",
                 "20090315",
                 {"借|1112|000||x|123456789012", "貸|1111|000||y|123456789012"},
                 nullptr},
        RuleCase{"ElevenDigitsAndADecimal",
                 "20090315",
                 {"借|1112|000||x|12345678901.5", "貸|1111|000||y|12345678901.5"},
                 nullptr},
        // Sides other than 借 and 貸 would count as credit in the totals but on no side in
        // the balance check: amounts on them would pass both checks unbalanced.
        RuleCase{"LineWithoutSide",
                 "20090315",
                 {"借|1112|000||x|100", "|1111|000||y|100"},
                 "借貸別只能為「借」或「貸」，請重新輸入!!"},
        RuleCase{
            "OtherSides",
            "20090315",
            {"借|1112|000||x|100", "貸|1111|000||y|100", "X|1112|000||x|50", "Y|1111|000||y|-50"},
            "借貸別只能為「借」或「貸」，請重新輸入!!"},
        RuleCase{
            "LettersOfTheCommandLine", "20090315", {"d|1112|000||x|1", "C|1111|000||y|1"}, nullptr},
        RuleCase{"ProfitAccountInDecember",
                 "20091215",
                 {"借|3353|000||x|1", "貸|1111|000||y|1"},
                 "此科目為系統結轉時所使用；請避開12月份開立傳票（第 1 行）"},
        RuleCase{"ProfitAccountInNovember",
                 "20091115",
                 {"借|3353|000||x|1", "貸|1111|000||y|1"},
                 nullptr},
        // A line message names its line.
        RuleCase{"UnknownAccount",
                 "20090315",
                 {"借|1112|000||x|1", "貸|9999|000||y|1"},
                 "會計科目不存在（第 2 行）"},
        // The blank line left at the end of the grid goes at the clean-up and is not checked.
        RuleCase{"BlankLineAtTheEnd",
                 "20090315",
                 {"借|1112|000||x|1", "貸|1111|000||y|1", "|||||"},
                 nullptr},
        RuleCase{"ZeroLineWithABadAccount",
                 "20090315",
                 {"借|1112|000||x|1", "借|9999|000||z|0", "貸|1111|000||y|1"},
                 nullptr},
        RuleCase{"ControlAccount",
                 "20090315",
                 {"借|1113|000||x|1", "貸|1111|000||y|1"},
                 "會計科目不得為統制帳戶（第 1 行）"},
        RuleCase{"SubAccountOfControlAccount",
                 "20090315",
                 {"借|1113|001||x|1", "貸|1111|000||y|1"},
                 nullptr},
        RuleCase{"UnknownProject",
                 "20090315",
                 {"借|1112|000||x|1|P01", "貸|1111|000||y|1"},
                 "專案代號不存在（第 1 行）"},
        RuleCase{"DepartmentMissing",
                 "20090315",
                 {"借|6111|000||x|1", "貸|1111|000||y|1"},
                 "此科目需作部門管理，請輸入部門代號（第 1 行）"},
        RuleCase{"DepartmentNotManaged",
                 "20090315",
                 {"借|1112|000|999|x|1", "貸|1111|000||y|1"},
                 "此科目不需作部門管理，不須輸入部門代號（第 1 行）"},
        // The default department goes with an account that takes none (setLine).
        RuleCase{"DefaultDepartmentNotManaged",
                 "20090315",
                 {"借|1112|000|000|x|1", "貸|1111|000|000|y|1"},
                 nullptr},
        RuleCase{"UnknownDepartmentIsANotice",
                 "20090315",
                 {"借|6111|000|999|x|1", "貸|1111|000||y|1"},
                 nullptr,
                 "部門代號不存在!!!!（第 1 行）"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST_F(VoucherServiceTest, ZeroLinesGoAndTheOthersKeepTheirNumbersPadded) {
    // The middle zero line is dropped at save.
    const QString no = add(VoucherKind::Transfer, "20090315",
                           {"借|1112|000||一|100", "借|1112|000||二|0", "貸|1111|000||三|100"});
    ASSERT_TRUE(service().show(T, no));
    const auto& lines = service().current().lines;
    ASSERT_EQ(lines.size(), 2);
    // The remaining lines keep their sequence numbers, 0001 and 0003, padded to four digits and
    // not renumbered. Each line also carries the voucher number and the session user.
    EXPECT_EQ(lines[0].noteseq, "0001");
    EXPECT_EQ(lines[1].noteseq, "0003");
    EXPECT_EQ(lines[1].noteno, no);
    EXPECT_EQ(lines[1].stamps.Cuser, "TAVRO");
    // Two ledger entries remain, one for each stored line.
    EXPECT_EQ(entries(T, no).size(), 2);
}

TEST_F(VoucherServiceTest, IncompleteVoucherQuestions) {
    // No lines: Yes keeps editing, No discards.
    ASSERT_TRUE(service().beginAdd());
    ASSERT_TRUE(service().setDate("20090315"));
    ASSERT_TRUE(service().chooseKind(VoucherKind::Transfer));
    m_prompter.expectQuestion("傳票不完整，是否繼續?", shell::Answer::Yes);
    // Yes means keep editing: the save ends as Cancelled and the voucher stays in Adding.
    EXPECT_EQ(service().save().error().code, core::ErrorCode::Cancelled);
    EXPECT_EQ(service().state(), EditState::Adding);
    m_prompter.expectQuestion("傳票不完整，是否繼續?", shell::Answer::No);
    // No discards the voucher, so the save fails and the service goes back to browsing.
    EXPECT_FALSE(service().save());
    EXPECT_EQ(service().state(), EditState::Browsing);

    // The line with the cursor has no amount.
    ASSERT_TRUE(service().beginAdd());
    ASSERT_TRUE(service().chooseKind(VoucherKind::Transfer));
    ASSERT_TRUE(service().appendLine());
    m_prompter.expectQuestion("傳票輸入不完整，未輸入金額！是否繼續編輯？", shell::Answer::Yes);
    EXPECT_FALSE(service().save());
    EXPECT_EQ(service().state(), EditState::Adding);
    m_prompter.expectQuestion("傳票輸入不完整，未輸入金額！是否繼續編輯？", shell::Answer::No);
    EXPECT_FALSE(service().save());
    EXPECT_EQ(service().state(), EditState::Browsing);
    // Neither voucher was stored.
    EXPECT_EQ(rowCount("AcNOTH"), 0);
}

TEST_F(VoucherServiceTest, TheQuestionIsAboutTheLineAboveOneNothingWasTypedInto) {
    auto begin = [&](const QStringList& specs) {
        ASSERT_TRUE(service().beginAdd());
        ASSERT_TRUE(service().setDate("20090315"));
        ASSERT_TRUE(service().chooseKind(VoucherKind::Transfer));
        for (int i = 0; i < specs.size(); ++i) {
            ASSERT_TRUE(service().appendLine());
            ASSERT_TRUE(service().setLine(i, *parseLineSpec(specs[i])));
        }
    };
    // Enter after the last column left a blank line with the cursor on it: no question.
    begin({"借|1112|000||x|5", "貸|1111|000||y|5"});
    // The blank line that Enter left with the cursor on it is dropped at save without a question.
    ASSERT_TRUE(service().appendLine());
    ASSERT_TRUE(service().save());

    // A line begun (an account, no amount) is asked about; so is the line above a blank one.
    for (const bool blankBelow : {false, true}) {
        // The third line has an account but no amount. With blankBelow, the cursor sits on the
        // blank line under it, and the question still concerns the unfinished line.
        begin({"借|1112|000||x|5", "貸|1111|000||y|5", "借|1112|000||z|"});
        if (blankBelow) {
            ASSERT_TRUE(service().appendLine());
        }
        m_prompter.expectQuestion("傳票輸入不完整，未輸入金額！是否繼續編輯？", shell::Answer::No);
        EXPECT_FALSE(service().save());
    }
    // Only the first voucher was stored; answering No to the question discards the other two.
    EXPECT_EQ(rowCount("AcNOTH"), 1);
}

TEST_F(VoucherServiceTest, NoLineFollowsOneWithASideButNoAccount) {
    ASSERT_TRUE(service().beginAdd());
    ASSERT_TRUE(service().setDate("20090315"));
    ASSERT_TRUE(service().chooseKind(VoucherKind::Transfer));
    ASSERT_TRUE(service().appendLine());
    ASSERT_TRUE(service().setLine(0, *parseLineSpec("借||||x|5")));
    const QString unfinished = QStringLiteral("請輸入總帳科目、明細科目及金額欄必需都輸入資料！");
    m_prompter.expectMessage(unfinished);
    // Enter and adding after the last line are both refused while the line has a side but no
    // account.
    EXPECT_FALSE(service().appendLine());
    m_prompter.expectMessage(unfinished);
    EXPECT_FALSE(service().appendLineAfterLast());
    EXPECT_EQ(service().current().lines.size(), 1);
    // Without a side the line is untouched as far as this rule goes.
    ASSERT_TRUE(service().setLine(0, *parseLineSpec("||||x|5")));
    ASSERT_TRUE(service().appendLine());

    // Enter continues the numbering; 新增一行資料 numbers after the last line.
    ASSERT_TRUE(service().setLine(0, *parseLineSpec("借|1112|000||x|5")));
    ASSERT_TRUE(service().setLine(1, *parseLineSpec("貸|1111|000||y|5")));
    ASSERT_TRUE(service().appendLine());
    ASSERT_TRUE(service().removeLine(2));
    ASSERT_EQ(*service().appendLine(), 2);
    EXPECT_EQ(service().current().lines[2].noteseq, "4");
    ASSERT_TRUE(service().removeLine(2));
    ASSERT_EQ(*service().appendLineAfterLast(), 2);
    EXPECT_EQ(service().current().lines[2].noteseq, "3");
}

TEST_F(VoucherServiceTest, DefaultDepartmentGoesWhenTheNewAccountTakesNone) {
    ASSERT_TRUE(service().beginAdd());
    ASSERT_TRUE(service().setDate("20090315"));
    ASSERT_TRUE(service().chooseKind(VoucherKind::Transfer));
    ASSERT_TRUE(service().appendLine());
    auto deptAfter = [&](const char* spec) {
        EXPECT_TRUE(service().setLine(0, *parseLineSpec(QString::fromUtf8(spec))));
        return service().current().lines[0].deptno;
    };
    // A new line starts with the default department 000.
    EXPECT_EQ(service().current().lines[0].deptno, "000");
    EXPECT_EQ(deptAfter("借|6111|000|000|x|5"), "000"); // department management keeps it
    EXPECT_EQ(deptAfter("借|1112|000|000|x|5"), "");    // the new account takes none
    // "000" given again on the same account is the user's, refused at save.
    EXPECT_EQ(deptAfter("借|1112|000|000|x|5"), "000");
    EXPECT_EQ(deptAfter("借|1111|000|999|x|5"), "999"); // only the default goes
}

TEST_F(VoucherServiceTest, KindMustBeChosenBeforeLinesAndARefusedSaveKeepsTheVoucher) {
    ASSERT_TRUE(service().beginAdd());
    m_prompter.expectMessage("請選擇傳票性質！");
    EXPECT_FALSE(service().appendLine());
    ASSERT_TRUE(service().chooseKind(VoucherKind::Transfer));
    ASSERT_TRUE(service().appendLine());
    ASSERT_TRUE(service().setLine(0, *parseLineSpec("借|1112|000||x|5")));
    m_prompter.expectMessage("借貸不平");
    // The refusal's detail is the same text as the message.
    EXPECT_EQ(service().save().error().detail, "借貸不平");
    EXPECT_EQ(service().state(), EditState::Adding); // the voucher stays on screen
    EXPECT_EQ(service().current().lines.size(), 1);
}

TEST_F(VoucherServiceTest, DateLocksGuardNewChangedDeletedAndVoidedVouchers) {
    const QString feb =
        add(VoucherKind::Transfer, "20090215", {"借|1112|000||x|1", "貸|1111|000||y|1"});
    // With the close month at 03, dates before March 2009 are locked.
    changeSettings([](shell::CompanySettings& s) { s.CloseM = QStringLiteral("03"); });

    m_prompter.expectMessage("日期不得在關帳之前");
    // cancel leaves the refused new voucher so that the next add starts from browsing.
    EXPECT_FALSE(enter(VoucherKind::Transfer, "20090228", {"借|1112|000||x|1"}));
    service().cancel();
    EXPECT_TRUE(
        add(VoucherKind::Transfer, "20090301", {"借|1112|000||x|1", "貸|1111|000||y|1"}).size() ==
        9); // the lock month itself stays open

    // Change, delete and void of the February voucher are each refused with their own message.
    m_prompter.expectMessage("此張傳票已關帳，不得修改");
    EXPECT_FALSE(change(T, feb, {"借|1112|000||x|2", "貸|1111|000||y|2"}));
    service().cancel();
    m_prompter.expectMessage("此張傳票已關帳，不得刪除");
    EXPECT_FALSE(service().remove(T, feb));
    m_prompter.expectMessage("此張傳票已關帳，不得作廢");
    EXPECT_FALSE(service().voidVoucher(T, feb));

    changeSettings([](shell::CompanySettings& s) { s.NowY = QStringLiteral("2010"); });
    // With the year set to 2010, the message expected is the year-close one, not the close-month
    // one.
    m_prompter.expectMessage("輸入日期不得在結帳之前");
    EXPECT_FALSE(service().remove(T, feb));
    // Both vouchers are still stored.
    EXPECT_EQ(rowCount("AcNOTH"), 2);
}

TEST_F(VoucherServiceTest, NumbersFollowTheSchemeAcrossKinds) {
    // By default, numbers are two-digit year, month, day, then a four-digit count per day shared
    // by all kinds. So the receipt and the transfer of 20090315 are 0001 and 0002, and 20090316
    // starts again at 0001.
    EXPECT_EQ(add(VoucherKind::Receipt, "20090315", {"|4111|000||x|1"}), "903150001");
    EXPECT_EQ(add(VoucherKind::Transfer, "20090315", {"借|1112|000||x|1", "貸|1111|000||y|1"}),
              "903150002");
    EXPECT_EQ(add(VoucherKind::Payment, "20090316", {"|6299|000|000|x|1"}), "903160001");
    changeSettings([](shell::CompanySettings& s) {
        s.Tcode = 4;
        s.Dcode = 5;
        s.Dtype = QStringLiteral("ABC");
    });
    // After these settings a transfer is numbered 980315 followed by a three-digit count. A
    // receipt gets the fixed prefix ABC and a six-digit count that runs on from March into April.
    EXPECT_EQ(add(VoucherKind::Transfer, "20090315", {"借|1112|000||x|1", "貸|1111|000||y|1"}),
              "980315001");
    EXPECT_EQ(add(VoucherKind::Receipt, "20090315", {"|4111|000||x|1"}), "ABC000001");
    EXPECT_EQ(add(VoucherKind::Receipt, "20090401", {"|4111|000||x|1"}), "ABC000002");
}

TEST(Numbering, NextNumberAfterTheLargest) {
    struct Case {
        const char* prefix;
        const char* first;
        std::optional<QString> last;
        const char* expected;
    } cases[] = {{"90315", "0001", std::nullopt, "903150001"},
                 {"90315", "0001", QStringLiteral("903150007"), "903150008"},
                 {"980315", "001", QStringLiteral("980315099"), "980315100"},
                 {"ABC", "000001", QStringLiteral("ABC000041"), "ABC000042"}};
    // The number after the largest keeps its width: 099 goes to 100. With no number yet, the
    // prefix is followed by the first count.
    for (const Case& c : cases) {
        auto next =
            numberAfter({QString::fromLatin1(c.prefix), QString::fromLatin1(c.first)}, c.last);
        ASSERT_TRUE(next);
        EXPECT_EQ(*next, QString::fromLatin1(c.expected));
    }
    // A largest number whose part after the prefix is not digits gives no next number.
    EXPECT_FALSE(numberAfter({QStringLiteral("90315"), {}}, QStringLiteral("90315ABCD")));
    EXPECT_FALSE(numberAfter({}, std::nullopt)); // no number at all is never stored
}

TEST_F(VoucherServiceTest, VoidedVoucherCannotBeChangedOrVoidedAgainAndGoesWithoutQuestion) {
    const QString no = add(VoucherKind::Receipt, "20090315", {"|4111|000||x|10"});
    m_prompter.expectQuestion("確定作廢此筆記錄?", shell::Answer::No);
    // No cancels the void, and both ledger entries, the line and its cash entry, remain.
    EXPECT_EQ(service().voidVoucher(D, no).error().code, core::ErrorCode::Cancelled);
    EXPECT_EQ(entries(D, no).size(), 2);

    m_prompter.expectQuestion("確定作廢此筆記錄?", shell::Answer::Yes);
    ASSERT_TRUE(service().voidVoucher(D, no));
    m_prompter.expectMessage("此張傳票已作廢");
    // A voided voucher cannot be voided again or changed.
    EXPECT_FALSE(service().voidVoucher(D, no));
    m_prompter.expectMessage("此張傳票已作廢不允許修改");
    EXPECT_FALSE(service().beginChange(D, no));
    ASSERT_TRUE(service().remove(D, no)); // no question for a voided voucher
    EXPECT_EQ(rowCount("AcNOTH"), 0);
    EXPECT_EQ(rowCount("AcNOTD"), 0);
    // Removing the voided voucher leaves no entries on 1111 for March 2009.
    EXPECT_DOUBLE_EQ(accountRow("1111/000", "2009", "03")->debtno, 0);
}

TEST_F(VoucherServiceTest, OffsetLinksRestrictTheChangeToLineTexts) {
    const QString no = add(VoucherKind::Receipt, "20090315", {"|1141|000||收款|40"});
    insertRow("AcCounter", {{"Notedef", D},
                            {"Noteno", no},
                            {"Noteseq", "0001"},
                            {"Dnotedef", T},
                            {"Dnoteno", "903010001"},
                            {"Dnoteseq", "0001"},
                            {"Acmoney", 40.0}});
    // The offset-link notice is shown when the change begins, and the change then runs restricted.
    m_prompter.expectMessage("此張傳票含有對沖科目資料，僅摘要一欄可以修改");
    ASSERT_TRUE(service().beginChange(D, no));
    EXPECT_TRUE(service().isRestricted());
    VoucherLine line = service().current().lines[0];
    line.Moneys = core::Money::fromWhole(50);
    // In a restricted change, an amount change is Invalid and so is adding a line.
    EXPECT_EQ(service().setLine(0, line).error().code, core::ErrorCode::Invalid);
    EXPECT_FALSE(service().appendLine());
    line = service().current().lines[0];
    line.memo = QStringLiteral("收回貨款");
    ASSERT_TRUE(service().setLine(0, line));
    ASSERT_TRUE(service().save());

    const auto rows = entries(D, no);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].memo, "收回貨款");
    EXPECT_EQ(rows[1].memo, "收回貨款"); // the cash entry carries the first line's text
    EXPECT_DOUBLE_EQ(rows[1].Moneys, 40);
    EXPECT_DOUBLE_EQ(accountRow("1111/000", "2009", "03")->Dmoney, 40);
    // The saved text change keeps the amount at 40 and leaves the offset link in place.
    EXPECT_EQ(rowCount("AcCounter"), 1);
}

TEST_F(VoucherServiceTest, AssetAndExternalDocumentGuards) {
    const QString asset =
        add(VoucherKind::Transfer, "20090315", {"借|1451|000||設備|9", "貸|1111|000||設備|9"});
    // A voucher referenced by an asset cannot be deleted, and its change is restricted.
    insertRow("AcAsst", {{"Assno", "A1"}, {"Noteno1", asset}});
    m_prompter.expectMessage(
        "此張傳票為財產資料傳票，不得刪除！若要刪除此傳票請至【資產管理】刪除！");
    EXPECT_FALSE(service().remove(T, asset));
    m_prompter.expectMessage("此張傳票為財產資料傳票，僅摘要一欄可以修改！");
    ASSERT_TRUE(service().beginChange(T, asset));
    EXPECT_TRUE(service().isRestricted());
    service().cancel();

    const QString external =
        add(VoucherKind::Transfer, "20090315", {"借|1141|000||銷貨|5", "貸|4111|000||銷貨|5"});
    // A Rotate value on its lines marks the voucher as brought over from another system, whose
    // document name appears in the refusal.
    ASSERT_TRUE(
        company().update("AcNOTD", {{"Rotate", "銷貨單"}}, {{"notedef", T}, {"noteno", external}}));
    m_prompter.expectMessage("此張傳票為Stockra之【銷貨單】拋轉過來的傳票，故無法修改！");
    EXPECT_FALSE(service().beginChange(T, external));

    // With an AcAsstD row the depreciation message is the one expected while Rotate is still set,
    // so that check is reached first.
    insertRow("AcAsstD", {{"Aono", external}});
    m_prompter.expectMessage("此張傳票為折舊攤提傳票，故不得修改！");
    EXPECT_FALSE(service().beginChange(T, external));

    const QString notes =
        add(VoucherKind::Transfer, "20090315", {"借|1131|000||票|5", "貸|4111|000||票|5"});
    // A Rotate of 收票 marks a notes voucher, whose delete is refused.
    ASSERT_TRUE(
        company().update("AcNOTD", {{"Rotate", "收票"}}, {{"notedef", T}, {"noteno", notes}}));
    m_prompter.expectMessage("此傳票為票據管理傳票, 若要刪除請至【票據管理】刪除");
    EXPECT_FALSE(service().remove(T, notes));
}

TEST_F(VoucherServiceTest, DeletingAnExternalVoucherClearsItsReferencesThere) {
    // The external purchase and sales database, reached through the alias Tavro.
    const QString dir = m_company->installation().path("External");
    ASSERT_TRUE(QDir().mkpath(dir));
    auto created = db::Database::openCompany(dir, db::OpenMode::Create);
    ASSERT_TRUE(created);
    for (const char* table : {"INDATA", "INDATAB", "OUTDATA", "OUTDATB", "GMONEY", "PMONEY"})
        ASSERT_TRUE(created->exec(QStringLiteral("CREATE TABLE %1 (DOCNO TEXT, VOUCHERNO TEXT)")
                                      .arg(QLatin1String(table))));
    auto config = db::EngineConfig::load();
    ASSERT_TRUE(config);
    // The alias is registered as tavro and opened as Tavro, so the lookup is expected to ignore
    // case.
    config->setAlias(QStringLiteral("tavro"), dir);
    ASSERT_TRUE(config->save());
    std::optional<db::Database> external;
    // The external database is opened on the first call and cached in a local that this callback
    // reaches by reference.
    m_external = [&external]() -> core::Result<db::Database*> {
        if (!external) {
            auto opened = db::Database::openAlias(QStringLiteral("Tavro"));
            if (!opened)
                return opened.error();
            external.emplace(std::move(*opened));
        }
        return &*external;
    };

    const QString no =
        add(VoucherKind::Transfer, "20090315", {"借|1141|000||銷貨|5", "貸|4111|000||銷貨|5"});
    ASSERT_TRUE(
        company().update("AcNOTD", {{"Rotate", "銷貨單"}}, {{"notedef", T}, {"noteno", no}}));
    // A number with a quote would have broken the original statements; it is a bound value.
    for (const QString& voucherNo : {no, QStringLiteral("90315\"0001")})
        ASSERT_TRUE(created->exec(QStringLiteral("INSERT INTO OUTDATA VALUES ('S1', :v)"),
                                  {{"v", voucherNo}}));
    ASSERT_TRUE(created->exec(QStringLiteral("INSERT INTO GMONEY VALUES ('G1', :v)"), {{"v", no}}));

    // The external voucher is deleted after a Yes.
    m_prompter.expectQuestion("確定刪除此筆記錄?", shell::Answer::Yes);
    ASSERT_TRUE(service().remove(T, no));
    auto left = created->exec(QStringLiteral(
        "SELECT (SELECT count(*) FROM OUTDATA WHERE VOUCHERNO IS NULL), "
        "(SELECT count(*) FROM GMONEY WHERE VOUCHERNO IS NULL), (SELECT count(*) FROM OUTDATA)"));
    ASSERT_TRUE(left && left->next());
    // Only the references to the deleted voucher are cleared, one in OUTDATA and one in GMONEY.
    // The row with the quoted number keeps its value, and no row is removed.
    EXPECT_EQ(left->value(0).toInt(), 1);
    EXPECT_EQ(left->value(1).toInt(), 1);
    EXPECT_EQ(left->value(2).toInt(), 2);
}

TEST_F(VoucherServiceTest, CashAccountFollowsTheDefault) {
    ASSERT_TRUE(service().beginAdd());
    ASSERT_TRUE(service().chooseKind(VoucherKind::Payment));
    // A payment starts with the default cash account 1111, and another account is refused while
    // the default is set.
    EXPECT_EQ(service().current().header.num_1, "1111");
    m_prompter.expectMessage("您所選取之會計科目與參數設定值不符！");
    EXPECT_FALSE(service().setCashAccount("1112", "000"));
    EXPECT_EQ(service().current().header.num_1, "1111");
    service().cancel();

    changeSettings([](shell::CompanySettings& s) {
        s.Cnum1.clear();
        s.Cnum2.clear();
    });
    // With the defaults cleared, any cash account can be chosen.
    ASSERT_TRUE(service().beginAdd());
    ASSERT_TRUE(service().chooseKind(VoucherKind::Payment));
    ASSERT_TRUE(service().setCashAccount("1112", "000"));
    ASSERT_TRUE(service().appendLine());
    VoucherLine line = *parseLineSpec("|6299|000|000|雜費|12");
    ASSERT_TRUE(service().setLine(0, line));
    // Moving the cursor off every line keeps the incomplete-line question from being asked at
    // save.
    service().setCurrentLine(-1);
    const auto no = service().save();
    ASSERT_TRUE(no);
    // The payment is stored under kind C: the line as a debit and the cash entry on 1112 as a
    // credit.
    const auto rows = entries("C", *no);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].DC, "借");
    EXPECT_EQ(rows[1].num_1, "1112");
    EXPECT_EQ(rows[1].DC, "貸");
}

TEST_F(VoucherServiceTest, TemplateIsTakenOverOnlyBeforeAKindIsChosen) {
    Voucher tmpl;
    tmpl.header.notedef = T;
    tmpl.lines << *parseLineSpec("借|6111|000|000|薪資|300")
               << *parseLineSpec("貸|1111|000||付現|300");
    ASSERT_TRUE(service().beginAdd());
    ASSERT_TRUE(service().setDate("20090315"));
    // The template sets the kind, takes the lines renumbered 1 and 2, and keeps 000 on 6111, which
    // takes a department.
    ASSERT_TRUE(service().takeOverTemplate(tmpl));
    EXPECT_EQ(service().current().header.notedef, T);
    ASSERT_EQ(service().current().lines.size(), 2);
    EXPECT_EQ(service().current().lines[1].noteseq, "2");
    EXPECT_EQ(service().current().lines[0].deptno, "000");
    service().setCurrentLine(-1);
    ASSERT_TRUE(service().save());

    ASSERT_TRUE(service().beginAdd());
    ASSERT_TRUE(service().chooseKind(VoucherKind::Transfer));
    m_prompter.expectMessage("點取常用傳票請勿先點選【傳票性質】，請重新輸入！");
    // Once a kind is chosen the template is refused, and the service leaves adding entirely.
    EXPECT_FALSE(service().takeOverTemplate(tmpl));
    EXPECT_EQ(service().state(), EditState::Browsing);
}

TEST_F(VoucherServiceTest, TotalsThatWouldWrapRoundAreRefused) {
    // 1,845 debit lines of 999,999,999,999 and one of 0.1616 total 2^64 plus
    // 325,592,627,200 in ten-thousandths: a 64-bit sum wraps round to exactly the one
    // credit line, every line within the 12 digits.
    QStringList lines(1845, QStringLiteral("借|1112|000||x|999999999999"));
    lines << QStringLiteral("借|1112|000||x|0.1616")
          << QStringLiteral("貸|1111|000||y|325592627200");
    // Without this range check the wrapped debit total would equal the credit line, and the
    // balance check would pass.
    m_prompter.expectMessage("傳票金額合計超出範圍,請減少分錄或金額!!");
    auto saved = enter(VoucherKind::Transfer, "20090315", lines);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().code, core::ErrorCode::Refused);
    EXPECT_EQ(rowCount("AcNOTH"), 0);
}
