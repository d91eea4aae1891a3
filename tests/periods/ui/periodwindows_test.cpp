// periodwindows_test.cpp: the period windows as a user meets them: the show checks enabling
// and hiding controls, a closing run from 確定 closing the window, the lock's month texts, and
// the deletion window's two kinds and its emptied dates after a refusal.

#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QLineEdit>

#include "periods/ui/tfrmclosing.h"
#include "periods/ui/tfrmdelete.h"
#include "periods/ui/tfrmending.h"
#include "tests/periods/periodfixture.h"

using namespace testing_support;

namespace {

class PeriodWindowsTest : public PeriodFixture {};

// With NowY 2009, the closing window shows the not-yet-due message and disables save and cancel.
// The window in braces is destroyed before the second window is built.
TEST_F(PeriodWindowsTest, ClosingWindowFollowsTheShowChecksAndClosesAfterTheRun) {
    changeSettings([](shell::CompanySettings& s) { s.NowY = "2009"; });
    {
        m_prompter.expectMessage("尚未到結帳日，無法執行結帳作業！");
        periods::ui::Tfrmclosing window(company(), m_session, m_prompter, {});
        window.show();
        EXPECT_FALSE(window.toolBar().tbSave->isEnabled());
        EXPECT_FALSE(window.toolBar().tbCancel->isEnabled());
        EXPECT_FALSE(window.Edit1()->isVisible());
    }
    changeSettings([](shell::CompanySettings& s) { s.NowY = "2008"; });
    // With NowY 2008, the window shows 98 (2009 - 1911). Triggering save runs the closing with a
    // net income of zero, hides the window and moves NowY to 2009.
    periods::ui::Tfrmclosing window(
        company(), m_session, m_prompter,
        [](const QString&) -> core::Result<core::Money> { return core::Money(); });
    window.show();
    EXPECT_TRUE(window.toolBar().tbSave->isEnabled());
    EXPECT_EQ(window.Edit1()->text(), "98");
    m_prompter.expectQuestion("結帳作業前是否已作過【系統驗算】？", shell::Answer::Yes);
    m_prompter.expectMessage("本會計年度結轉完畢，系統自動開啟下一年度作業");
    window.toolBar().tbSave->trigger();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(nowY(), "2009");
}

// The current lock 2007/12 shows as 9612 and the target 2008/12 as 9712. Slashes and padding are
// removed before comparing.
TEST_F(PeriodWindowsTest, LockWindowShowsBothMonthsInTheDisplayForm) {
    changeSettings([](shell::CompanySettings& s) {
        s.NowY = "2009";
        s.CloseY = "2007";
        s.CloseM = "12";
    });
    periods::ui::TfrmEnding window(company(), m_session, m_prompter);
    window.show();
    EXPECT_EQ(window.DateEdit1()->text().remove(u'/').trimmed(), "9612");
    EXPECT_EQ(window.DateEdit2()->text().remove(u'/').trimmed(), "9712");
    EXPECT_TRUE(window.toolBar().tbSave->isEnabled());
    EXPECT_FALSE(window.toolBar().tbCancel->isEnabled());
}

TEST_F(PeriodWindowsTest, ToolBarKeysAreNamedInTheTooltips) {
    periods::ui::TfrmDelete window(company(), m_session, m_prompter, {});
    const periods::ui::PeriodToolBar& tools = window.toolBar();
    EXPECT_EQ(tools.tbSave->toolTip(), QStringLiteral("確定 (Alt+O)"));
    EXPECT_EQ(tools.tbCancel->toolTip(), QStringLiteral("取消 (Alt+C)"));
    EXPECT_EQ(tools.tbhelp->toolTip(), QStringLiteral("操作說明 (F1)"));
    EXPECT_EQ(tools.tbExit->toolTip(), QStringLiteral("離開 (Alt+X)"));
    // The exit shortcut only works while the window or one of its children has focus.
    EXPECT_EQ(tools.tbExit->shortcutContext(), Qt::WidgetWithChildrenShortcut);
}

// No kind is chosen at first (checkedId -1), so both input groups are hidden and save does
// nothing.
TEST_F(PeriodWindowsTest, DeleteWindowShowsTheChosenKindAndEmptiesARefusedRange) {
    changeSettings([](shell::CompanySettings& s) { s.NowY = "2009"; });
    periods::ui::TfrmDelete window(company(), m_session, m_prompter, {});
    window.show();
    EXPECT_EQ(window.RadioGroup1()->checkedId(), -1);
    EXPECT_FALSE(window.Edit1()->isVisible());
    EXPECT_FALSE(window.DateEdit1()->isVisible());
    window.toolBar().tbSave->trigger(); // nothing chosen: nothing happens

    // The closing kind shows the year 98. The all-data kind shows the date edits with today's
    // date, 2009-03-20, as 980320.
    window.selectItem(periods::ui::TfrmDelete::ClosingData);
    EXPECT_TRUE(window.Edit1()->isVisible());
    EXPECT_EQ(window.Edit1()->text(), "98");
    window.selectItem(periods::ui::TfrmDelete::AllData);
    EXPECT_FALSE(window.Edit1()->isVisible());
    EXPECT_TRUE(window.DateEdit1()->isVisible());
    EXPECT_EQ(window.DateEdit1()->text().remove(u'/'), "980320");

    // 971231 is 2008-12-31, before the closed year, so the run is refused and both dates are
    // emptied for re-entry.
    window.DateEdit1()->setText("971231");
    m_prompter.expectMessage("不得刪除結帳之前的資料，請重新輸入");
    window.toolBar().tbSave->trigger();
    EXPECT_EQ(window.DateEdit1()->text().remove(u'/').trimmed(), "");
    EXPECT_EQ(window.DateEdit2()->text().remove(u'/').trimmed(), "");
}

} // namespace
