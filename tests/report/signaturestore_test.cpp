// signaturestore_test.cpp: signature blocks in Rpsign: defaults, save and read back, the
// names a report keeps, and the system's messages.

#include <gtest/gtest.h>

#include "report/signaturesettings.h"
#include "report/signaturestore.h"
#include "tests/support/companyfixture.h"
#include "tests/support/scriptedprompter.h"

using namespace report;

namespace {

// gtest builds a new fixture for each test. SetUp stops the test if the company fixture could not
// be made and prints its error. The scripted prompter records every message shown.
class Signatures : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fx.isValid()) << fx.error().toStdString(); }
    testing_support::CompanyFixture fx;
    testing_support::ScriptedPrompter prompter;
};

// The names hold a single and a double quote, so a save must carry quote characters into the row
// and back unchanged.
SignatureBlock sample() {
    SignatureBlock b;
    b.captions = {QStringLiteral("總經理"), QStringLiteral("出納"), QStringLiteral("主辦會計"),
                  QStringLiteral("登帳"), QStringLiteral("製表")};
    b.names = {QStringLiteral("王大明"), QStringLiteral("李'小華"), QStringLiteral("陳\"一"),
               QStringLiteral("張四"), QStringLiteral("林五")};
    return b;
}

} // namespace

TEST_F(Signatures, SavedBlockForTrailIsReadBack) {
    SignatureStore store(fx.company());
    SignatureSettings settings(store, prompter,
                               {QStringLiteral("Trail"), 4, QStringLiteral("使用者"), false});
    // The success message is announced before save, since the scripted prompter checks the
    // messages it is shown.
    prompter.expectMessage(QStringLiteral("儲存成功!!"));
    ASSERT_TRUE(settings.save(sample()));
    SignatureBlock expected = sample();
    expected.names[4].clear(); // only four names are kept for the books
    EXPECT_EQ(settings.load(), expected);
    // A second save updates the same row.
    expected.captions[0] = QStringLiteral("核准");
    prompter.expectMessage(QStringLiteral("儲存成功!!"));
    ASSERT_TRUE(settings.save(expected));
    const auto row = store.read(QStringLiteral("Trail"));
    ASSERT_TRUE(row.ok());
    EXPECT_EQ(*row, expected);
    // A report with no row reads back successfully as nullopt, which is not the same as a read
    // error.
    EXPECT_EQ(*store.read(QStringLiteral("Ladger")), std::nullopt); // other reports untouched
}

TEST_F(Signatures, WithoutARowTheDefaultsShow) {
    SignatureStore store(fx.company());
    SignatureSettings ledger(store, prompter,
                             {QStringLiteral("Ladger"), 4, QStringLiteral("王小明"), false});
    // With four names kept, the third setting value fills names[3] of the defaults. The Note
    // settings keep three names and so show the defaults unchanged.
    SignatureBlock expected = SignatureBlock::defaults();
    expected.names[3] = QStringLiteral("王小明");
    EXPECT_EQ(ledger.load(), expected);
    SignatureSettings note(store, prompter,
                           {QStringLiteral("Note"), 3, QStringLiteral("王小明"), false});
    EXPECT_EQ(note.load(), SignatureBlock::defaults());
}

TEST_F(Signatures, VoucherPrintKeepsItsThreeNamesOnly) {
    SignatureStore store(fx.company());
    SignatureBlock first = sample();
    // The first save keeps five names and the second keeps three. The second therefore overwrites
    // names 0 to 2 and leaves names[3] as the first save stored it.
    ASSERT_TRUE(store.save(QStringLiteral("Note"), first, 5).ok());
    SignatureBlock changed = SignatureBlock::defaults();
    changed.names = {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"),
                     QStringLiteral("丁"), QStringLiteral("戊")};
    ASSERT_TRUE(store.save(QStringLiteral("Note"), changed, 3).ok());
    const auto row = store.read(QStringLiteral("Note"));
    ASSERT_TRUE(row.ok() && row->has_value());
    EXPECT_EQ((*row)->names[2], QStringLiteral("丙"));
    EXPECT_EQ((*row)->names[3], first.names[3]);
}

TEST_F(Signatures, FailuresShowTheSystemMessagesWithTheErrorText) {
    SignatureStore store(fx.company());
    SignatureSettings settings(store, prompter, {QStringLiteral("Cash"), 4, {}, false});
    SignatureBlock tooWide = sample();
    tooWide.captions[1] = QStringLiteral("一二三四五六七八九"); // 18 bytes in a 16-byte field
    // The failed save shows exactly one message: its caption, a carriage return, then the error
    // text. No row is left behind.
    prompter.allowAnyMessages();
    EXPECT_FALSE(settings.save(tooWide));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_TRUE(prompter.messages()[0].text.startsWith(QStringLiteral("儲存簽名資料發生錯誤!!\r")));
    EXPECT_EQ(*store.read(QStringLiteral("Cash")), std::nullopt); // nothing saved

    fx.company().sql().close(); // the database goes away under the window
    // The messages are cleared so that only the ones from the two loads after closing are counted.
    prompter.clear();
    EXPECT_EQ(settings.load(), std::nullopt);
    // Both loads return nullopt once the connection is closed. Together they leave two messages,
    // the read error and then the save error, each starting with its caption and a carriage
    // return.
    SignatureSettings statement(store, prompter, {QStringLiteral("IE"), 4, {}, true});
    EXPECT_EQ(statement.load(), std::nullopt);
    ASSERT_EQ(prompter.messages().size(), 2u);
    EXPECT_TRUE(prompter.messages()[0].text.startsWith(QStringLiteral("讀取簽名記錄發生錯誤!!\r")));
    EXPECT_TRUE(prompter.messages()[1].text.startsWith(QStringLiteral("儲存簽名資料發生錯誤!!\r")));
}
