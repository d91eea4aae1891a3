// previewstate.cpp: page navigation and zoom of the preview (invariants in previewstate.h).

#include "report/previewstate.h"

#include <algorithm>

namespace report {

void PreviewState::goTo(int page) {
    // With no pages every target collapses to 0; otherwise it is clamped, e.g. goTo(7) with 5
    // pages lands on 4 and goTo(-1) lands on 0.
    m_page = m_pageCount > 0 ? std::clamp(page, 0, m_pageCount - 1) : 0;
}

QString PreviewState::pageLabel() const {
    // Shows page 0 of 0 when there are no pages, else the 0-based page plus one.
    return QStringLiteral("第 %1 頁 / 共 %2 頁")
        .arg(m_pageCount > 0 ? m_page + 1 : 0)
        .arg(m_pageCount);
}

double PreviewState::pixelsPerMm(double viewportWidthPx, double pageWidthMm,
                                 double screenDpi) const {
    if (m_zoom == ZoomMode::PageWidth && pageWidthMm > 0 && viewportWidthPx > 0)
        return viewportWidthPx / pageWidthMm;
    // Used for Actual zoom or a non-positive size: screen dots over 25.4 mm per inch, e.g. 96 dpi
    // gives about 3.78 pixels per millimetre.
    return screenDpi / 25.4;
}

} // namespace report
