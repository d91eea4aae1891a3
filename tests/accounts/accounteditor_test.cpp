// accounteditor_test.cpp: the account window's states without widgets: pages, buttons, code
// boxes, and the operations that move between them.

#include <gtest/gtest.h>

#include "accounts/accounteditor.h"
#include "shell/posterrors.h"
#include "tests/accounts/accountsfixture.h"

using namespace accounts;
using accounts_test::AccountsFixture;

namespace {

// Two groups with the same num_0: the editor opens 112 but refuses 11, as the first test shows.
const AccountGroup kGroup112{
    QStringLiteral("1"), QStringLiteral("112"), QStringLiteral("應收款項"), {}, {}};
const AccountGroup kGroup11{
    QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("流動資產"), {}, {}};

// Each test gets a fresh editor built on the fixture's rules and its scripted prompter.
class AccountEditorTest : public AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        editor = std::make_unique<AccountEditor>(*rules, prompter);
    }
    std::unique_ptr<AccountEditor> editor;
};

// Expected buttons while browsing a group: adding a general ledger account is always possible,
// while sub-account, change, remove and navigation need at least one row (setAccountCount above
// 0).
AccountButtons browsing(bool rows) {
    AccountButtons b;
    b.addGeneralLedger = true;
    b.addSubAccount = b.change = b.remove = b.navigate = rows;
    return b;
}

// On the overview every button is off, and a group that openGroup refuses leaves the page on the
// overview; while editing only save and cancel are on, and showOverview is refused until the edit
// is cancelled.
TEST_F(AccountEditorTest, ButtonsFollowPageGroupRowsAndEditing) {
    EXPECT_EQ(editor->buttons(), AccountButtons{}) << "overview";
    EXPECT_FALSE(editor->openGroup(kGroup11));
    EXPECT_EQ(editor->page(), AccountPage::Overview);
    EXPECT_EQ(editor->buttons(), AccountButtons{});

    ASSERT_TRUE(editor->openGroup(kGroup112));
    EXPECT_EQ(editor->page(), AccountPage::Details);
    editor->setAccountCount(0);
    EXPECT_EQ(editor->buttons(), browsing(false));
    editor->setAccountCount(3);
    EXPECT_EQ(editor->buttons(), browsing(true));

    ASSERT_TRUE(editor->addGeneralLedger());
    AccountButtons editing;
    editing.save = editing.cancel = true;
    EXPECT_EQ(editor->buttons(), editing);
    EXPECT_FALSE(editor->showOverview());
    editor->cancel();
    EXPECT_EQ(editor->buttons(), browsing(true));
    EXPECT_TRUE(editor->showOverview());
    EXPECT_EQ(editor->buttons(), AccountButtons{});
}

// In an empty group the ledger code splits into the group prefix "112" and the typed digits;
// ledgerCode("112", "1") gives the "1121" that is then looked up with sub-account "000", and it is
// saved with 部門管理 on.
TEST_F(AccountEditorTest, GeneralLedgerInAnEmptyGroupTakesTheGroupsCode) {
    ASSERT_TRUE(editor->openGroup(kGroup112));
    editor->setAccountCount(0);
    ASSERT_TRUE(editor->addGeneralLedger());
    EXPECT_EQ(editor->mode(), EditMode::AddingGeneralLedger);
    EXPECT_TRUE(editor->codeBoxes().splitLedger);
    EXPECT_EQ(editor->codeBoxes().ledgerPrefix, QStringLiteral("112"));
    EXPECT_FALSE(editor->codeBoxes().subAccountEnabled);

    Account edited = editor->draft();
    edited.num_1 = AccountEditor::ledgerCode(editor->codeBoxes().ledgerPrefix, QStringLiteral("1"));
    edited.CName = QStringLiteral("應收帳款");
    EXPECT_EQ(editor->save(edited), SaveOutcome::Saved);
    EXPECT_EQ(editor->mode(), EditMode::Browsing);
    const Account s = stored(QStringLiteral("112"), QStringLiteral("1121"), QStringLiteral("000"));
    EXPECT_EQ(s.CName, QStringLiteral("應收帳款"));
    EXPECT_TRUE(s.dptma);
    ASSERT_TRUE(editor->lastSaved());
    EXPECT_EQ(editor->lastSaved()->num_1, QStringLiteral("1121"));
}

// A sub-account draft takes the ledger's num_1 "1121" and starts at "001"; after saving it as
// "010", dptma is still true even though the draft cleared it, and the ledger's own "000" row is
// marked as having details.
TEST_F(AccountEditorTest, SubAccountStartsAt001UnderTheCurrentLedger) {
    const Account ledger = add(QStringLiteral("112"), QStringLiteral("1121"), QStringLiteral("000"),
                               QStringLiteral("應收帳款"));
    ASSERT_TRUE(editor->openGroup(kGroup112));
    editor->setAccountCount(1);
    ASSERT_TRUE(editor->addSubAccount(ledger));
    EXPECT_EQ(editor->draft().num_1, QStringLiteral("1121"));
    EXPECT_EQ(editor->draft().num_2, QStringLiteral("001"));
    EXPECT_TRUE(editor->codeBoxes().subAccountEnabled);
    EXPECT_TRUE(editor->codeBoxes().focusSubAccount);
    EXPECT_FALSE(editor->codeBoxes().splitLedger);

    Account edited = editor->draft();
    edited.num_2 = QStringLiteral("010");
    edited.CName = QStringLiteral("甲");
    edited.dptma = false; // 部門管理 cannot be switched off
    EXPECT_EQ(editor->save(edited), SaveOutcome::Saved);
    EXPECT_TRUE(stored(QStringLiteral("112"), QStringLiteral("1121"), QStringLiteral("010")).dptma);
    EXPECT_TRUE(
        stored(QStringLiteral("112"), QStringLiteral("1121"), QStringLiteral("000")).detail);
}

// Changing the general ledger row 1112 splits its code into prefix "111" and digit "2"; saving
// with digit "5" moves the same name to 1115.
TEST_F(AccountEditorTest, ChangeSplitsTheLedgerCodeOfAGeneralLedgerRow) {
    const Account petty =
        stored(QStringLiteral("111"), QStringLiteral("1112"), QStringLiteral("000"));
    ASSERT_TRUE(editor->openGroup({QStringLiteral("1"), QStringLiteral("111"), {}, {}, {}}));
    editor->setAccountCount(8);
    ASSERT_TRUE(editor->beginChange(petty));
    EXPECT_EQ(editor->codeBoxes().ledgerPrefix, QStringLiteral("111"));
    EXPECT_EQ(editor->codeBoxes().ledgerDigits, QStringLiteral("2"));
    EXPECT_FALSE(editor->codeBoxes().subAccountEnabled);
    EXPECT_FALSE(editor->codeBoxes().codesReadOnly);

    Account edited = editor->draft();
    edited.num_1 = AccountEditor::ledgerCode(QStringLiteral("111"), QStringLiteral("5"));
    EXPECT_EQ(editor->save(edited), SaveOutcome::Saved);
    EXPECT_EQ(stored(QStringLiteral("111"), QStringLiteral("1115"), QStringLiteral("000")).CName,
              petty.CName);
}

// 1113 already has sub-accounts, so the change is refused with a message and the mode stays
// Browsing.
TEST_F(AccountEditorTest, ABlockedChangeLeavesTheEditorBrowsing) {
    ASSERT_TRUE(editor->openGroup({QStringLiteral("1"), QStringLiteral("111"), {}, {}, {}}));
    editor->setAccountCount(8);
    prompter.expectMessage(hasSubAccountsChangeRefusal());
    EXPECT_FALSE(editor->beginChange(
        stored(QStringLiteral("111"), QStringLiteral("1113"), QStringLiteral("000"))));
    EXPECT_EQ(editor->mode(), EditMode::Browsing);
}

// stored() returns an account with an empty num_1 when the row is absent, which is how the No case
// shows that 1122 was discarded; answering Yes saves 1121 and returns to the overview.
TEST_F(AccountEditorTest, ClosingWhileEditingAsksAndYesSaves) {
    ASSERT_TRUE(editor->openGroup(kGroup112));
    ASSERT_TRUE(editor->addGeneralLedger());
    Account edited = editor->draft();
    edited.num_1 = QStringLiteral("1121");
    edited.CName = QStringLiteral("應收帳款");
    prompter.expectQuestion(unsavedQuestion(), shell::Answer::Yes);
    editor->close(edited);
    EXPECT_EQ(editor->page(), AccountPage::Overview);
    EXPECT_FALSE(stored(QStringLiteral("112"), QStringLiteral("1121"), QStringLiteral("000"))
                     .num_1.isEmpty());

    ASSERT_TRUE(editor->openGroup(kGroup112));
    ASSERT_TRUE(editor->addGeneralLedger());
    edited.num_1 = QStringLiteral("1122");
    prompter.expectQuestion(unsavedQuestion(), shell::Answer::No);
    editor->close(edited);
    EXPECT_TRUE(stored(QStringLiteral("112"), QStringLiteral("1122"), QStringLiteral("000"))
                    .num_1.isEmpty());

    // Browsing: nothing is asked.
    ASSERT_TRUE(editor->openGroup(kGroup112));
    editor->close(edited);
}

// 1111 already exists in group 111, so saving it again shows the duplicate-record message, returns
// Cancelled and puts the editor back in Browsing.
TEST_F(AccountEditorTest, DuplicateOnSaveCancelsTheNewRecord) {
    ASSERT_TRUE(editor->openGroup({QStringLiteral("1"), QStringLiteral("111"), {}, {}, {}}));
    editor->setAccountCount(8);
    ASSERT_TRUE(editor->addGeneralLedger());
    Account edited = editor->draft();
    edited.num_1 = QStringLiteral("1111");
    prompter.expectMessage(shell::duplicateRecordMessage());
    EXPECT_EQ(editor->save(edited), SaveOutcome::Cancelled);
    EXPECT_EQ(editor->mode(), EditMode::Browsing);
}

} // namespace
