/*
 * Tests that TmProgressWnd shows a fixed-size progress window over an owner widget, disables the
 * owner while it is shown, and enables it again on Close, at scope exit, on destruction or when
 * the owner is deleted. Before each test the fixture shows an 800x600 owner. bar() reaches the
 * QProgressBar through the progress window. The tests cover a refused window-system close,
 * repeated or early calls, when the caption and range take effect, the positioning callback and
 * failure paths.
 */
#include "shell/ui/tmprogresswnd.h"

#include <stdexcept>

#include <QApplication>
#include <QCloseEvent>
#include <QProgressBar>
#include <QWidget>

#include <gtest/gtest.h>

using shell::TmProgressWnd;

namespace {

class ProgressWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed geometry and a visible owner give the centring test a known frame to work from.
        owner.setGeometry(100, 80, 800, 600);
        owner.show();
    }
    QProgressBar* bar(const TmProgressWnd& progress) {
        // The bar is looked up under the current progress window on each call, so a test reads the
        // bar that is on screen now.
        return progress.progressWindow()->findChild<QProgressBar*>();
    }
    QWidget owner;
};

TEST_F(ProgressWindow, ShowsOverADisabledOwnerUntilClose) {
    TmProgressWnd progress(&owner);
    progress.setMax(40);
    progress.Show();
    ASSERT_TRUE(progress.isShown());
    QWidget* window = progress.progressWindow();
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Progress"));
    // The 256x55 window holds a 216x15 bar at (20,20), which leaves 20 pixels on the left and
    // right (20+216+20=256) and 20 pixels above it.
    EXPECT_EQ(window->size(), QSize(256, 55));
    EXPECT_EQ(bar(progress)->geometry(), QRect(20, 20, 216, 15));
    EXPECT_EQ(bar(progress)->maximum(), 40);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);

    // A close request from the window system is refused.
    EXPECT_FALSE(window->close());
    // close() returning false means the close event was ignored, so only Close() ends the
    // progress.
    EXPECT_TRUE(progress.isShown());

    progress.SetPosition(17);
    EXPECT_EQ(bar(progress)->value(), 17);

    progress.Close();
    EXPECT_FALSE(progress.isShown());
    EXPECT_TRUE(owner.isEnabled());
}

TEST_F(ProgressWindow, RepeatedOrUntimelyCallsChangeNothing) {
    TmProgressWnd progress(&owner);
    // Close and SetPosition before any Show must leave the owner enabled and the progress not
    // shown.
    progress.Close();
    progress.SetPosition(5);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_FALSE(progress.isShown());

    progress.Show();
    QWidget* first = progress.progressWindow();
    // A second Show reuses the window it already built.
    progress.Show();
    EXPECT_EQ(progress.progressWindow(), first);
    // findChildren searches recursively under the owner, so a count of one shows that the second
    // Show built no second window.
    EXPECT_EQ(owner.findChildren<QProgressBar*>().size(), 1);
    progress.Close();
    // A second Close must not toggle the owner's state again.
    progress.Close();
    EXPECT_TRUE(owner.isEnabled());
}

TEST_F(ProgressWindow, CaptionKeptWhileHiddenAndShownAtOnceWhileShown) {
    TmProgressWnd progress(&owner);
    progress.setCaption(QStringLiteral("結帳作業"));
    progress.setMin(10);
    progress.setMax(20);
    progress.Show();
    EXPECT_EQ(progress.progressWindow()->windowTitle(), QStringLiteral("結帳作業"));
    EXPECT_EQ(bar(progress)->minimum(), 10);
    // Before any SetPosition the bar's value starts at the minimum, 10.
    EXPECT_EQ(bar(progress)->value(), 10);

    // Min and Max wait for the next Show; the caption changes on screen only.
    progress.setMax(99);
    progress.setCaption(QStringLiteral("第二步"));
    EXPECT_EQ(bar(progress)->maximum(), 20);
    EXPECT_EQ(progress.progressWindow()->windowTitle(), QStringLiteral("第二步"));
    EXPECT_EQ(progress.Caption(), QStringLiteral("結帳作業"));

    progress.Close();
    progress.Show();
    EXPECT_EQ(progress.progressWindow()->windowTitle(), QStringLiteral("結帳作業"));
    EXPECT_EQ(bar(progress)->maximum(), 99);
}

TEST_F(ProgressWindow, IsCentredUnlessTheOwnerMovesIt) {
    const QRect frame = owner.frameGeometry();
    int seenLeft = 0, seenTop = 0;
    TmProgressWnd progress(&owner);
    // The callback receives the computed top-left by reference, and what it writes there is where
    // the window goes.
    progress.setOnPositionWindow([&](int& left, int& top) {
        seenLeft = left;
        seenTop = top;
        left = 5;
        top = 7;
    });
    progress.Show();
    // The left edge is the frame centre minus half the 256 width; for example, a frame at left 100
    // and 800 wide gives 100+400-128=372. The top uses 27, half of the 55 height rounded down.
    EXPECT_EQ(seenLeft, frame.left() + frame.width() / 2 - 128);
    EXPECT_EQ(seenTop, frame.top() + frame.height() / 2 - 27);
    EXPECT_EQ(progress.progressWindow()->pos(), QPoint(5, 7));
}

TEST_F(ProgressWindow, OwnerAcceptsInputAgainAfterAnError) {
    TmProgressWnd progress(&owner);
    const auto failingOperation = [&] {
        // The guard held in shown closes the progress when stack unwinding destroys it, so the
        // owner accepts input again after the throw.
        const auto shown = progress.ShowScoped();
        EXPECT_FALSE(owner.isEnabled());
        progress.SetPosition(1);
        throw std::runtime_error("row 2 failed");
    };
    EXPECT_THROW(failingOperation(), std::runtime_error);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_FALSE(progress.isShown());

    {
        // Destroying a TmProgressWnd that is still shown must enable the owner again.
        TmProgressWnd forgotten(&owner);
        forgotten.Show(); // never closed by its caller
        EXPECT_FALSE(owner.isEnabled());
    }
    EXPECT_TRUE(owner.isEnabled());
}

TEST(ProgressWindowOwner, DestroyedWithTheProgressShownLeavesNothingBehind) {
    auto* owner = new QWidget;
    owner->show();
    TmProgressWnd progress(owner);
    progress.Show();
    // After the owner is deleted the progress reports not shown, and the later SetPosition and
    // Close calls are expected to return without any owner.
    delete owner;
    EXPECT_FALSE(progress.isShown());
    progress.SetPosition(3);
    progress.Close();
}

} // namespace
