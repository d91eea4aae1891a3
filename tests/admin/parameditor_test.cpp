// parameditor_test.cpp: the parameter window's logic on the template company (calendar 1,
// ROC years; schemes 1; cash accounts 1111/000; profit accounts 3353/000 and 3351/000):
// the locks that vouchers and posted entries set, years of the calendar in force, the
// prefix check, what every save writes, and closing.

#include "admin/parameditor.h"

#include "shell/settingsstore.h"
#include "tests/admin/signedincompany.h"

using admin::AccountSlot;
using admin::ParamEditor;
using admin::YearField;
using shell::Answer;
using vouchers::VoucherKind;

namespace {

// Each test opens its own editor over the signed-in company. `stored()` reads the settings back
// from the database, so a check sees what was written, not what the editor holds.
class ParamEditorTest : public admin_test::SignedInCompany {
protected:
    // An ASSERT inside a void helper returns only from the helper. A failed open() therefore lets
    // the calling test carry on against an editor that did not open.
    void open() {
        editor = std::make_unique<ParamEditor>(company(), session, prompter);
        ASSERT_TRUE(editor->open());
    }
    // Adds only a voucher header with its kind letter, its number and a date; no lines are
    // written. The header alone is enough to raise the locks that editor->locks() reports.
    void addVoucher(const char* kind, const char* number) {
        insertRow(QStringLiteral("AcNOTH"),
                  {{QStringLiteral("notedef"), QString::fromLatin1(kind)},
                   {QStringLiteral("noteno"), QString::fromLatin1(number)},
                   {QStringLiteral("notedate"), QStringLiteral("20090315")}});
    }
    shell::CompanySettings stored() { return *shell::readCompanySettings(company()); }

    std::unique_ptr<ParamEditor> editor;
};

// Tax 7 and currency "US" are written before opening. After saving they read back 5 and "NT", so
// every save sets these two whatever the stored values were.
TEST_F(ParamEditorTest, EraYearsAreStoredAsWesternYearsAndEverySaveSetsTaxAndCurrency) {
    shell::CompanySettings before = stored();
    before.Tax = 7;
    before.Dollar = QStringLiteral("US");
    ASSERT_TRUE(shell::writeCompanySettings(company(), before));
    open();
    // Changes are refused until edit() is called.
    EXPECT_FALSE(editor->setYear(YearField::NowY, QStringLiteral("96"))); // not editing
    editor->edit();
    // Under the template's ROC calendar "96" is stored as the western year 2007, that is 96 +
    // 1911. yearText turns it back into "96" for display.
    ASSERT_TRUE(editor->setYear(YearField::NowY, QStringLiteral("96")));
    EXPECT_EQ(editor->record().NowY, QStringLiteral("2007"));
    EXPECT_EQ(editor->yearText(YearField::NowY), QStringLiteral("96"));
    prompter.expectMessage(QStringLiteral("請輸入正確年份"));
    EXPECT_FALSE(editor->setYear(YearField::CloseY, QStringLiteral("九六")));
    // Zero, thirteen, a letter and an empty string are each refused with the same month message.
    // The prompter must expect it once per value.
    for (const char* bad : {"0", "13", "x", ""}) {
        prompter.expectMessage(QStringLiteral("請輸入月份 1 - 12"));
        EXPECT_FALSE(editor->setCloseMonth(QString::fromLatin1(bad))) << bad;
    }
    ASSERT_TRUE(editor->setCloseMonth(QStringLiteral("3")));
    ASSERT_TRUE(editor->save());

    const shell::CompanySettings after = stored();
    EXPECT_EQ(after.NowY, QStringLiteral("2007"));
    // The month given as "3" is stored zero-padded as "03".
    EXPECT_EQ(after.CloseM, QStringLiteral("03"));
    EXPECT_EQ(after.Tax, 5);
    EXPECT_EQ(after.Dollar, QStringLiteral("NT"));
    // The session's own copy of the settings is updated by save, not only the table.
    EXPECT_EQ(session.settings.NowY, QStringLiteral("2007"));
}

// One "D" voucher header plus a ledger entry on 3353/000 is enough to set the voucher, receipt and
// profit-account locks. The payment and prior-profit locks stay clear.
TEST_F(ParamEditorTest, VouchersLockCalendarSchemesAndTheirKindsCashAccount) {
    addVoucher("D", "803150001");
    insertRow(QStringLiteral("AcACC"), {{QStringLiteral("num_1"), QStringLiteral("3353")},
                                        {QStringLiteral("num_2"), QStringLiteral("000")},
                                        {QStringLiteral("notedate"), QStringLiteral("20090315")},
                                        {QStringLiteral("notedef"), QStringLiteral("D")},
                                        {QStringLiteral("noteno"), QStringLiteral("803150001")},
                                        {QStringLiteral("noteseq"), QStringLiteral("0001")}});
    open();
    const admin::ParamLocks& locks = editor->locks();
    EXPECT_TRUE(locks.vouchers && locks.receipts && locks.profitUsed);
    EXPECT_FALSE(locks.payments || locks.priorProfitUsed);

    editor->edit();
    // This pending bank change is the one that the refused calendar change below discards.
    ASSERT_TRUE(editor->setBank(admin::BankSlot::Received, QStringLiteral("123")));
    prompter.expectMessage(QStringLiteral("已有傳票資料 不可更改曆別!!!"));
    // The calendar stays 1 after the refusal.
    EXPECT_FALSE(editor->setFdate(4));
    EXPECT_EQ(editor->record().Fdate, 1);
    EXPECT_TRUE(editor->record().NGBill.isEmpty()); // the shared record's changes are dropped
    prompter.expectMessage(QStringLiteral("已有傳票, 不可變更傳票單號設定"));
    // Once vouchers exist, the numbering scheme of any voucher kind is refused, here the transfer
    // kind.
    EXPECT_FALSE(editor->setScheme(VoucherKind::Transfer, 2));

    // Which account slots may be edited follows the locks above: receipt and profit are fixed,
    // while payment and prior profit remain editable.
    EXPECT_FALSE(editor->isAccountEditable(AccountSlot::Receipt));
    EXPECT_TRUE(editor->isAccountEditable(AccountSlot::Payment));
    EXPECT_FALSE(editor->isAccountEditable(AccountSlot::Profit));
    EXPECT_TRUE(editor->isAccountEditable(AccountSlot::PriorProfit));
    prompter.expectMessage(QStringLiteral("已有現收傳票"));
    EXPECT_FALSE(
        editor->setAccount(AccountSlot::Receipt, QStringLiteral("1112"), QStringLiteral("000")));
}

// With no vouchers the calendar may change. Fyear is true after calendar 5 and false after
// calendar 3, and while it is true a four-digit year is stored as typed.
TEST_F(ParamEditorTest, CalendarChangeWithoutVouchersSetsTheYearKind) {
    open();
    editor->edit();
    ASSERT_TRUE(editor->setFdate(5));
    EXPECT_TRUE(editor->record().Fyear);
    ASSERT_TRUE(editor->setYear(YearField::CloseY, QStringLiteral("2008")));
    EXPECT_EQ(editor->record().CloseY, QStringLiteral("2008"));
    ASSERT_TRUE(editor->setFdate(3));
    EXPECT_FALSE(editor->record().Fyear);
}

TEST_F(ParamEditorTest, UserSchemeNeedsItsPrefixForEachKind) {
    // Each voucher kind is paired with the prefix field that failedField() must name when that
    // kind's prefix is missing.
    const std::pair<VoucherKind, shell::ParamRuleField> kinds[] = {
        {VoucherKind::Receipt, shell::ParamRuleField::Dtype},
        {VoucherKind::Payment, shell::ParamRuleField::Ctype},
        {VoucherKind::Transfer, shell::ParamRuleField::Ttype}};
    for (const auto& [kind, field] : kinds) {
        // A fresh editor each round means every kind is checked from the stored settings left by
        // the previous round's successful save.
        open();
        editor->edit();
        ASSERT_TRUE(editor->setScheme(kind, 5));
        // A prefix of blanks counts as missing, so the save is refused, the editor stays in edit
        // mode, and failedField() points at the kind's field.
        ASSERT_TRUE(editor->setPrefix(kind, QStringLiteral("  ")));
        prompter.expectMessage(QStringLiteral("選擇自訂傳票編號，需自訂傳票前三碼"));
        EXPECT_FALSE(editor->save());
        EXPECT_EQ(editor->failedField(), field);
        EXPECT_TRUE(editor->isEditing());
        ASSERT_TRUE(editor->setPrefix(kind, QStringLiteral("ABC")));
        ASSERT_TRUE(editor->save());
    }
    EXPECT_EQ(stored().Ttype, QStringLiteral("ABC"));
    // The session's transfer-voucher prefix is updated together with the stored Ttype.
    EXPECT_EQ(session.TransferPrefix.prefix, QStringLiteral("ABC"));
}

TEST_F(ParamEditorTest, StarDateFollowsTheCalendarInForce) {
    open();
    editor->edit();
    // A start date is refused until setSend(true) turns on the specified-date option.
    EXPECT_FALSE(editor->setStar(QStringLiteral("980301"))); // only with 指定日期
    ASSERT_TRUE(editor->setSend(true));
    prompter.expectMessage(QStringLiteral("請輸入有效日期"));
    // ROC 98 is 2009, and February 30 does not exist in it, so the date is refused with a message.
    EXPECT_FALSE(editor->setStar(QStringLiteral("980230")));
    // Slashes are accepted in the input. The date is stored as the western 20090301 and shown back
    // as the six-digit ROC form.
    ASSERT_TRUE(editor->setStar(QStringLiteral("98/03/01")));
    EXPECT_EQ(editor->record().star, QStringLiteral("20090301"));
    EXPECT_EQ(editor->starDisplay(), QStringLiteral("980301"));
}

TEST_F(ParamEditorTest, ClosingAsksWhileEditing) {
    open();
    editor->edit();
    ASSERT_TRUE(editor->setYear(YearField::NowY, QStringLiteral("97")));
    ASSERT_TRUE(editor->setBank(admin::BankSlot::Paid, QStringLiteral("999")));
    // Cancel keeps the editor in edit mode, and confirmClose returns false so the window stays
    // open.
    prompter.expectQuestion(QStringLiteral("儲存編輯中的資料?"), Answer::Cancel);
    EXPECT_FALSE(editor->confirmClose());
    EXPECT_TRUE(editor->isEditing());
    prompter.expectQuestion(QStringLiteral("儲存編輯中的資料?"), Answer::No);
    // No allows the close and drops the edits. After finish(), neither the year 2008, which is ROC
    // 97, nor the paid bank number reaches the table.
    EXPECT_TRUE(editor->confirmClose());
    editor->finish();
    EXPECT_NE(stored().NowY, QStringLiteral("2008"));
    EXPECT_TRUE(stored().NPBill.isEmpty());

    open();
    editor->edit();
    ASSERT_TRUE(editor->setYear(YearField::NowY, QStringLiteral("97")));
    // Yes saves before closing, so the year "97" is stored as 2008.
    prompter.expectQuestion(QStringLiteral("儲存編輯中的資料?"), Answer::Yes);
    EXPECT_TRUE(editor->confirmClose());
    EXPECT_EQ(stored().NowY, QStringLiteral("2008"));
}

// Three banks are inserted, one with a quote in its name. The filter must match that quote as text
// and must not let a pattern change the query.
TEST_F(ParamEditorTest, BankPickerPatternsAreTextNotSql) {
    const auto bank = [&](const char* idno, const char* name, const char* bankName) {
        insertRow(QStringLiteral("NBank"), {{QStringLiteral("IDNO"), QString::fromUtf8(idno)},
                                            {QStringLiteral("Name"), QString::fromUtf8(name)},
                                            {QStringLiteral("Bank"), QString::fromUtf8(bankName)}});
    };
    bank("0123", "示範公司", "臺灣銀行");
    bank("0456", "O'Brien", "第一銀行");
    bank("9999", "示範公司", "第一銀行");
    open();
    const auto ids = [&](const char* idno, const char* name, const char* bankName) {
        QStringList out;
        const auto banks = editor->store().banks(QString::fromUtf8(idno), QString::fromUtf8(name),
                                                 QString::fromUtf8(bankName));
        EXPECT_TRUE(banks);
        if (banks)
            for (const auto& b : *banks)
                out << b.IDNO;
        return out;
    };
    // Empty patterns return every bank, and the three rows come back in IDNO order.
    EXPECT_EQ(ids("", "", ""), (QStringList{"0123", "0456", "9999"}));
    // The ID and bank-name patterns combine: "0456" is the only row matching both.
    EXPECT_EQ(ids("0", "", "第一"), QStringList{"0456"});
    EXPECT_EQ(ids("", "O'B", ""), QStringList{"0456"});
    // Text shaped like an SQL condition matches no name, so nothing is returned.
    EXPECT_EQ(ids("", "' OR '1'='1", ""), QStringList{});
}

} // namespace
