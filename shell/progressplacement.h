#pragma once
// progressplacement.h: where the progress window goes and how it is laid out, as plain
// arithmetic that needs no screen. The window itself is shell/ui/tmprogresswnd.h.
//
// The window is centred on its owner, halves rounded toward zero: a 256-pixel window over an
// 800-pixel owner at left 100 lands at 100 + 400 - 128 = 372. Its client area is the bar's
// height plus 40 high, with the bar at (20, 20), 15 high and 40 narrower than the window.

#include <QRect>
#include <QSize>

namespace shell {

struct ProgressPlacement {
    int left = 0;
    int top = 0;
};

// Centres a window of `window` size on `owner` (both in the same coordinates).
ProgressPlacement CentreOnOwner(const QRect& owner, const QSize& window);

struct ProgressLayout {
    QSize client; // client area of the window
    QRect bar;    // the bar inside it
};

// Layout of a progress window `width` pixels wide.
ProgressLayout ProgressLayoutFor(int width);

} // namespace shell
