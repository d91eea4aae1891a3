// tfrmccomp_test.cpp: the company-selection window and the splash, offscreen: panels, Alt+digit,
// colours, keyboard moves, demo fill and the window's result.

#include "shell/ui/tfrmccomp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "shell/dataservices.h"
#include "shell/sessioncontext.h"
#include "shell/ui/tfrmsplash.h"
#include "tests/support/companyfixture.h"
#include "tests/support/scriptedprompter.h"

using namespace shell;
using testing_support::ScriptedPrompter;

namespace {

// Builds a QString from UTF-8 bytes, for the expected captions and titles that hold Chinese text.
QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Each test gets a fresh company fixture, session, scripted prompter and window. The form is
// declared last, so it is destroyed first, while the session and prompter it was built on still
// exist.
class CompanySelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body, so no test runs against a form built over a
        // broken company.
        ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
        form = std::make_unique<TfrmCComp>(session, prompter);
    }

    // Reads the Window role of the panel's palette, which carries the selected and unselected
    // colours the tests compare.
    QColor panelColor(int n) const { return form->panel(n)->palette().color(QPalette::Window); }
    // A line edit paints its background from the Base role, so this is the box's focus colour.
    QColor boxColor(QLineEdit* box) const { return box->palette().color(QPalette::Base); }

    testing_support::CompanyFixture fx;
    SessionContext session;
    ScriptedPrompter prompter;
    std::unique_ptr<TfrmCComp> form;
};

// Companies fill in only after the window is shown, so the test waits up to two seconds for panel
// 1 to enable. The "&1." caption gives the Alt+1 mnemonic and is padded with 32 spaces. With the
// fixture's single company, panels 2 to 10 stay disabled and blank. 確定 stays disabled until a
// panel is chosen.
TEST_F(CompanySelectionTest, ShowingOffersTheFirstCompanyOnPanelOneOnly) {
    EXPECT_EQ(form->windowTitle(), S("Ledgora 會計總帳系統 指定作業公司 (可用 ALT 加數字指定)"));
    form->show();
    QTRY_VERIFY_WITH_TIMEOUT(form->panel(1)->isEnabled(), 2000);
    EXPECT_EQ(form->panel(1)->objectName(), QStringLiteral("pnCompany01"));
    EXPECT_EQ(form->panel(1)->property("caption").toString(), S("&1.示範公司") + QString(32, u' '));
    for (int n = 2; n <= 10; ++n) {
        EXPECT_FALSE(form->panel(n)->isEnabled()) << n;
        EXPECT_TRUE(form->panel(n)->text().isEmpty()) << n;
    }
    EXPECT_FALSE(form->sureButton()->isEnabled());
}

// Loads the companies directly rather than waiting on show. Alt+0 maps to panel 10, which is
// disabled, so nothing is chosen and the key is swallowed.
TEST_F(CompanySelectionTest, AltDigitSelectsAnEnabledPanelAndRepaints) {
    ASSERT_TRUE(form->loadCompanies());
    form->show();
    QTest::keyClick(form->userBox(), Qt::Key_0, Qt::AltModifier); // panel 10: never enabled
    EXPECT_EQ(form->logic().selection(), 0);
    EXPECT_FALSE(form->sureButton()->isEnabled());
    EXPECT_TRUE(form->userBox()->text().isEmpty()); // the key never reached the box

    // Alt+digit works from the password box too. Choosing panel 1 paints it FFFFC0 and sunken, and
    // leaves the others E0E0E0 and raised.
    QTest::keyClick(form->passwordBox(), Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(form->logic().selection(), 1);
    EXPECT_TRUE(form->sureButton()->isEnabled());
    EXPECT_EQ(panelColor(1), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(form->panel(1)->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(panelColor(2), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(form->panel(2)->frameShadow(), QFrame::Raised);
}

// Activating the window and waiting for focus is needed because the focus colours follow real
// focus changes: FFFF80 for the focused box, E0E0E0 for the other.
TEST_F(CompanySelectionTest, EnterMovesShiftEnterGoesBackAndFocusColours) {
    ASSERT_TRUE(form->loadCompanies());
    form->show();
    QApplication::setActiveWindow(form.get());
    form->userBox()->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(form->userBox()->hasFocus(), 2000);
    EXPECT_EQ(boxColor(form->userBox()), QColor(0xFF, 0xFF, 0x80));
    EXPECT_EQ(boxColor(form->passwordBox()), QColor(0xE0, 0xE0, 0xE0));

    QTest::keyClick(form->userBox(), Qt::Key_Return);
    EXPECT_TRUE(form->passwordBox()->hasFocus());
    EXPECT_EQ(boxColor(form->userBox()), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(boxColor(form->passwordBox()), QColor(0xFF, 0xFF, 0x80));
    QTest::keyClick(form->passwordBox(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(form->userBox()->hasFocus());
    QTest::keyClick(form->userBox(), Qt::Key_Return, Qt::ShiftModifier);
    // Shift+Return from the user box goes back to panel 1, so the backward chain runs password,
    // user, panel.
    EXPECT_TRUE(form->panel(1)->hasFocus());

    // Once a panel is chosen, 確定 can take focus. Keypad Enter only moves to 確定; it signs nobody
    // in.
    form->selectPanel(1);
    form->passwordBox()->setFocus();
    QTest::keyClick(form->passwordBox(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(form->sureButton()->hasFocus());
}

// The form is not shown. Typed letters come out as capitals, the password box masks its text, and
// a double-click on each box fills the fixture's demo user and password.
TEST_F(CompanySelectionTest, BoxesTypeCapitalsMaskAndFillTheDemoUser) {
    QTest::keyClicks(form->userBox(), QStringLiteral("tav"));
    EXPECT_EQ(form->userBox()->text(), QStringLiteral("TAV"));
    EXPECT_EQ(form->passwordBox()->echoMode(), QLineEdit::Password);
    QTest::mouseDClick(form->userBox(), Qt::LeftButton);
    QTest::mouseDClick(form->passwordBox(), Qt::LeftButton);
    EXPECT_EQ(form->userBox()->text(), fx.demoUserId());
    EXPECT_EQ(form->passwordBox()->text(), fx.demoPassword());
}

// The test waits for panel 1, clicks it, and signs in with a lowercase id. A result of 1 hides the
// window and hands over the services, and the session holds the id in capitals.
TEST_F(CompanySelectionTest, DemoUserSignsInWithResultOne) {
    prompter.allowAnyMessages();
    form->show();
    QTRY_VERIFY_WITH_TIMEOUT(form->panel(1)->isEnabled(), 2000);
    QTest::mouseClick(form->panel(1), Qt::LeftButton);
    form->userBox()->setText(QStringLiteral("tavro"));
    form->passwordBox()->setText(fx.demoPassword());
    QTest::mouseClick(form->sureButton(), Qt::LeftButton);
    EXPECT_EQ(form->result(), 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->takeServices());
    EXPECT_EQ(session.CurrentUserId, QStringLiteral("TAVRO"));
}

// Return in the password box only moves to 確定; a second Return on 確定 signs in.
TEST_F(CompanySelectionTest, KeyboardAloneSignsIn) {
    prompter.allowAnyMessages();
    ASSERT_TRUE(form->loadCompanies());
    form->selectPanel(1);
    form->userBox()->setText(fx.demoUserId());
    form->passwordBox()->setText(fx.demoPassword());
    QTest::keyClick(form->passwordBox(), Qt::Key_Return); // moves to 確定, signs nobody in
    EXPECT_NE(form->result(), 1);
    QTest::keyClick(form->sureButton(), Qt::Key_Return);
    EXPECT_EQ(form->result(), 1);
}

// The clicks are queued with a zero timer so that they run inside exec's own event loop. Each
// failure shows the failure message, and the third ends exec with 2.
TEST_F(CompanySelectionTest, ThirdWrongPasswordClosesWithResultTwo) {
    prompter.allowAnyMessages();
    ASSERT_TRUE(form->loadCompanies());
    form->selectPanel(1);
    form->userBox()->setText(fx.demoUserId());
    form->passwordBox()->setText(QStringLiteral("0000"));
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(form->sureButton(), Qt::LeftButton);
    });
    // The test expects exactly three failure messages and expects exec to return 2.
    EXPECT_EQ(form->exec(), 2);
    EXPECT_EQ(prompter.transcript().count(signInFailedMessage()), 3);
}

// With the focus on panel 1, Alt+1 chooses it and moves the focus to the user box. After a wrong
// password, the password box is cleared and refocused, and the user id is kept.
TEST_F(CompanySelectionTest, AltDigitLeadsToTheUserAndAWrongPasswordIsTypedAgain) {
    ASSERT_TRUE(form->loadCompanies());
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->panel(1)->setFocus();
    QTest::keyClick(form->panel(1), Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->userBox());

    prompter.expectMessage(signInFailedMessage());
    form->userBox()->setText(fx.demoUserId());
    form->passwordBox()->setText(QStringLiteral("0000"));
    QTest::keyClick(form->sureButton(), Qt::Key_Return);
    EXPECT_TRUE(form->passwordBox()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), form->passwordBox());
    EXPECT_EQ(form->userBox()->text(), fx.demoUserId());
}

// Closing returns 2, the same result as three failed sign-ins.
TEST_F(CompanySelectionTest, CloseButtonEndsWithResultTwo) {
    QTimer::singleShot(0, [&] { QTest::mouseClick(form->closeButton(), Qt::LeftButton); });
    EXPECT_EQ(form->exec(), 2);
}

// Paints the version image into a 400×200 pixmap. Some pixel in the top-left 120×60 area must be
// exactly the title colour, and no pixel in the bottom-right quarter may be. The splash window
// must be frameless.
TEST(Splash, TitleIsPaintedTopLeftInMaroon) {
    const QImage image =
        TfrmSplash::paintVersionImage(QSize(400, 200), QStringLiteral("會計")).toImage();
    // Returns at the first exact match, so antialiased edge pixels never count; at least one fully
    // coloured pixel must exist.
    const auto maroonIn = [&](QRect area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y) == TfrmSplash::titleColor())
                    return true;
        return false;
    };
    EXPECT_TRUE(maroonIn(QRect(0, 0, 120, 60)));
    EXPECT_FALSE(maroonIn(QRect(200, 100, 200, 100)));
    TfrmSplash splash;
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
}

} // namespace
