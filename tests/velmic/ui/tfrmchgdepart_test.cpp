// Tests of the department renumbering windows: the case boxes exclude each other and can all
// be cleared, save with no box ticked only refreshes, and a code window runs its case once.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>

#include "tests/support/companyfixture.h"
#include "tests/support/scriptedprompter.h"
#include "tools/velmic/ui/tfrmchgdepart.h"
#include "tools/velmic/ui/tfrmdepartcode.h"

namespace {

class VelmicWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fx.isValid()) << fx.error().toStdString(); }
    testing_support::CompanyFixture fx;
    testing_support::ScriptedPrompter prompter;
};

TEST_F(VelmicWindowsTest, BoxesExcludeEachOtherAndSaveWithNoneOnlyRefreshes) {
    velmic::Tfrmchgdepart window(prompter);
    auto* grid = window.findChild<QTableWidget*>(QStringLiteral("RxDBGrid1"));
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("AC001"));

    window.tick(2);
    window.tick(4);
    EXPECT_EQ(window.tickedCase(), 4);
    window.findChild<QCheckBox*>(QStringLiteral("CheckBox4"))->setChecked(false);
    EXPECT_EQ(window.tickedCase(), 0);

    window.tbSaveClick(); // nothing ticked: no message, no change
    EXPECT_TRUE(prompter.messages().empty());
    EXPECT_EQ(grid->rowCount(), 1);
}

TEST_F(VelmicWindowsTest, ACodeWindowRunsItsCaseOnceAndRefocusesAfterARefusal) {
    velmic::Tfrmchgdepno window;
    QStringList codes;
    velmic::CaseOutcome next = velmic::CaseOutcome::Refused;
    window.setRunCase([&](const QString& code, const velmic::Progress&) {
        codes << code;
        return next;
    });
    window.edit()->setText(QStringLiteral("200"));
    window.tbSaveClick();
    EXPECT_FALSE(window.isDone());
    EXPECT_EQ(window.edit()->selectedText(), QStringLiteral("200"));

    next = velmic::CaseOutcome::Done;
    window.tbSaveClick();
    EXPECT_TRUE(window.isDone());
    EXPECT_FALSE(window.findChild<QToolButton*>(QStringLiteral("tbSave"))->isEnabled());
    window.tbSaveClick(); // once per run of the program
    EXPECT_EQ(codes, QStringList({"200", "200"}));
}

} // namespace
