#pragma once
// previewstate.h: what the preview window shows: the current page, the zoom, and which
// navigation buttons are enabled. The window (ui/previewwindow.h) only mirrors this state.
// Invariants:
//   (1) 0 <= page() < pageCount() whenever pageCount() > 0; with no page, page() is 0 and
//       every navigation is disabled.
//   (2) Zoom PageWidth scales the page to the viewport's width; Actual is 100 % (one
//       millimetre on paper is one millimetre on the screen).
// States: on page n -first()/previous()/next()/last()/goTo()-> on page m (clamped).

#include <QString>

namespace report {

enum class ZoomMode { PageWidth, Actual };

class PreviewState {
public:
    PreviewState(int pageCount, ZoomMode zoom) : m_pageCount(pageCount), m_zoom(zoom) {}

    int page() const { return m_page; }
    int pageCount() const { return m_pageCount; }
    ZoomMode zoom() const { return m_zoom; }
    void setZoom(ZoomMode zoom) { m_zoom = zoom; }

    bool canGoBack() const { return m_page > 0; }
    bool canGoForward() const { return m_page + 1 < m_pageCount; }
    void first() { goTo(0); }
    void previous() { goTo(m_page - 1); }
    void next() { goTo(m_page + 1); }
    void last() { goTo(m_pageCount - 1); }
    void goTo(int page);

    // "第 n 頁 / 共 m 頁".
    QString pageLabel() const;
    // Screen pixels per millimetre of paper.
    double pixelsPerMm(double viewportWidthPx, double pageWidthMm, double screenDpi) const;

private:
    int m_pageCount;
    ZoomMode m_zoom;
    int m_page = 0;
};

} // namespace report
