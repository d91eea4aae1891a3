// progressplacement.cpp: placement and layout arithmetic of the progress window.
// Invariant: halves are taken with integer division, which rounds toward zero, for positive
// and negative sizes alike.
// The window that uses it: shell/ui/tmprogresswnd.cpp.

#include "shell/progressplacement.h"

namespace shell {

namespace {

constexpr int kBarHeight = 15;
constexpr int kMargin = 20;

} // namespace

ProgressPlacement CentreOnOwner(const QRect& owner, const QSize& window) {
    return {owner.left() + owner.width() / 2 - window.width() / 2,
            owner.top() + owner.height() / 2 - window.height() / 2};
}

ProgressLayout ProgressLayoutFor(int width) {
    return {QSize(width, kBarHeight + 2 * kMargin),
            QRect(kMargin, kMargin, width - 2 * kMargin, kBarHeight)};
}

} // namespace shell
