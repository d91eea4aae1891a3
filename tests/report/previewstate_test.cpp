// previewstate_test.cpp: page navigation and zoom of the preview.

#include <gtest/gtest.h>

#include "report/previewstate.h"

using namespace report;

// Pages are indexed from 0 while the label counts from 1. Moves are clamped to the first and last
// page. With no pages the index stays 0 and both buttons are off.
TEST(PreviewState, NavigatesWithinThePagesAndEnablesButtonsAccordingly) {
    PreviewState s(3, ZoomMode::PageWidth);
    EXPECT_EQ(s.pageLabel(), QStringLiteral("第 1 頁 / 共 3 頁"));
    EXPECT_FALSE(s.canGoBack());
    EXPECT_TRUE(s.canGoForward());
    s.last();
    EXPECT_EQ(s.page(), 2);
    EXPECT_FALSE(s.canGoForward());
    s.next();
    EXPECT_EQ(s.page(), 2);
    s.goTo(-5);
    EXPECT_EQ(s.page(), 0);
    PreviewState empty(0, ZoomMode::Actual);
    empty.last();
    EXPECT_EQ(empty.page(), 0);
    EXPECT_FALSE(empty.canGoBack() || empty.canGoForward());
    EXPECT_EQ(empty.pageLabel(), QStringLiteral("第 0 頁 / 共 0 頁"));
}

TEST(PreviewState, ZoomToPageWidthOrActualSize) {
    PreviewState s(1, ZoomMode::PageWidth);
    // PageWidth fits the view: 840 px / 210 mm = 4 px per mm. Actual ignores the view width: 96
    // dpi / 25.4 mm per inch ≈ 3.78.
    EXPECT_DOUBLE_EQ(s.pixelsPerMm(840, 210, 96), 4.0);
    s.setZoom(ZoomMode::Actual);
    EXPECT_DOUBLE_EQ(s.pixelsPerMm(840, 210, 96), 96 / 25.4);
}
