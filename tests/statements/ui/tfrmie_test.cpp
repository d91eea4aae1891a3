// The income statement window offscreen over the template company: the enabling rules of its
// option groups, Enter in the date edits, and a run without data that names the reason and
// returns to the first date.

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "shell/datemasks.h"
#include "shell/sessioncontext.h"
#include "statements/ui/tfrmie.h"
#include "tests/support/companyfixture.h"
#include "tests/support/scriptedprompter.h"

namespace {

using statements::TfrmIE;

class TfrmIETest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_company.isValid()) << m_company.error().toStdString();
        // The fixture company is installed on 2009-01-02 and the clock is fixed at 2009-03-20, so
        // every date the window fills in comes from these fixed values; the first date edit is
        // expected to read "98/03" from them.
        m_session.clock.fix(QDate(2009, 3, 20));
        m_session.settings.Fdate = 1;
        // Date masks are applied and the work date reset before the window is built, so the
        // window's edits start from the session as it is set here.
        shell::ApplyDateMasks(m_session);
        m_session.resetWorkDate();
        m_window = std::make_unique<TfrmIE>(m_company.company(), m_session, m_prompter);
        m_window->show();
        // Focus checks through QApplication::focusWidget need the window to be active, so SetUp
        // waits for activation and stops the test if it never comes.
        QApplication::setActiveWindow(m_window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }
    // The window is destroyed before the fixture's other members, which it was given at
    // construction.
    void TearDown() override { m_window.reset(); }

    QGroupBox* box(const char* name) {
        return m_window->findChild<QGroupBox*>(QString::fromLatin1(name));
    }
    void click(QButtonGroup* group, int id) {
        QTest::mouseClick(group->button(id), Qt::LeftButton);
    }

    testing_support::CompanyFixture m_company{QDate(2009, 1, 2)};
    shell::SessionContext m_session;
    testing_support::ScriptedPrompter m_prompter;
    std::unique_ptr<TfrmIE> m_window;
};

TEST_F(TfrmIETest, OptionGroupsFollowTheKindOfStatement) {
    EXPECT_EQ(m_window->dateEdit(1)->text(), QStringLiteral("98/03"));
    EXPECT_FALSE(box("RadioGroup3")->isEnabled());
    EXPECT_TRUE(box("edReportContext")->isEnabled());
    EXPECT_FALSE(m_window->dateEdit(3)->isEnabled());

    // Choosing kind 1 swaps which option group is enabled and leaves both groups with no selection
    // (checkedId -1).
    click(m_window->edReportType(), 1);
    EXPECT_TRUE(box("RadioGroup3")->isEnabled());
    EXPECT_FALSE(box("edReportContext")->isEnabled());
    EXPECT_EQ(m_window->edReportContext()->checkedId(), -1);
    EXPECT_EQ(m_window->radioGroup3()->checkedId(), -1);
    EXPECT_FALSE(m_window->dateEdit(3)->isEnabled());

    // Text put into date edit 3 while it is disabled is replaced when option 0 enables edits 3 and
    // 4: the edit then shows only "/" and takes the focus.
    m_window->dateEdit(3)->setText(QStringLiteral("097/01"));
    click(m_window->radioGroup3(), 0);
    EXPECT_TRUE(m_window->dateEdit(3)->isEnabled());
    EXPECT_TRUE(m_window->dateEdit(4)->isEnabled());
    EXPECT_EQ(m_window->dateEdit(3)->text(), QStringLiteral("/"));
    EXPECT_EQ(QApplication::focusWidget(), m_window->dateEdit(3));
    // Option 2 disables date edit 3 again.
    click(m_window->radioGroup3(), 2);
    EXPECT_FALSE(m_window->dateEdit(3)->isEnabled());

    // Back at kind 0, the second group loses its selection and the context group gets option 0
    // again.
    click(m_window->edReportType(), 0);
    EXPECT_EQ(m_window->radioGroup3()->checkedId(), -1);
    EXPECT_EQ(m_window->edReportContext()->checkedId(), 0);
    EXPECT_FALSE(box("RadioGroup3")->isEnabled());
}

TEST_F(TfrmIETest, EnterMovesOnAndAnEmptyPeriodIsRefused) {
    // Enter in the first date edit moves the focus to the second; a run with no data shows the
    // refusal message and puts the focus back on the first date edit.
    m_window->dateEdit(1)->setFocus();
    QTest::keyClick(m_window->dateEdit(1), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), m_window->dateEdit(2));
    m_prompter.expectMessage(QStringLiteral("沒有相關資料可供列印"));
    m_window->run();
    EXPECT_EQ(QApplication::focusWidget(), m_window->dateEdit(1));

    // Enter on the last field runs 確定, as Alt+O does.
    m_window->edit1()->setFocus();
    m_prompter.expectMessage(QStringLiteral("沒有相關資料可供列印"));
    QTest::keyClick(m_window->edit1(), Qt::Key_Return);
    EXPECT_TRUE(m_prompter.saw(QStringLiteral("沒有相關資料可供列印")));
    const QString refused = QStringLiteral("沒有相關資料可供列印");
    m_prompter.expectMessage(refused);
    QTest::keyClick(m_window->dateEdit(1), Qt::Key_O, Qt::AltModifier);
    // Three ways of running the report (run(), Enter on edit1, Alt+O) each add one refusal to the
    // transcript, hence a count of 3.
    EXPECT_EQ(m_prompter.transcript().count(refused), 3);
}

} // namespace
