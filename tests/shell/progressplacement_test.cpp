#include "shell/progressplacement.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgressPlacement, CentresOnTheOwnerWithHalvesTowardZero) {
    struct Case {
        QRect owner;
        QSize window;
        int left;
        int top;
    } cases[] = {
        {QRect(100, 50, 800, 600), QSize(256, 55), 372, 323},
        // Odd sizes: 801 / 2 = 400, 255 / 2 = 127, 55 / 2 = 27.
        {QRect(100, 50, 801, 601), QSize(255, 55), 373, 323},
        // An owner partly off the left of the screen.
        {QRect(-300, -20, 101, 41), QSize(256, 55), -378, -27},
        // A window wider than its owner sticks out on both sides.
        {QRect(0, 0, 100, 100), QSize(300, 55), -100, 23},
    };
    for (const Case& c : cases) {
        const shell::ProgressPlacement p = shell::CentreOnOwner(c.owner, c.window);
        EXPECT_EQ(p.left, c.left);
        EXPECT_EQ(p.top, c.top);
    }
}

TEST(ProgressPlacement, LaysTheBarOutInsideTheClientArea) {
    const shell::ProgressLayout layout = shell::ProgressLayoutFor(256);
    EXPECT_EQ(layout.client, QSize(256, 55));
    EXPECT_EQ(layout.bar, QRect(20, 20, 216, 15));
}

} // namespace
