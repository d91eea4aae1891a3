#pragma once
// tmprogresswnd.h: the one progress indicator of the system. A component owned by a window
// that shows a small caption-and-bar window over its owner while a long operation runs row by
// row; the owner is disabled while it shows, so no second operation starts from it.
//
//   TmProgressWnd progress(this);
//   progress.setCaption(QStringLiteral("..."));
//   progress.setMax(rows.size());
//   const auto shown = progress.ShowScoped();   // Close() at the end of the scope, also on
//   for (int i = 0; i < rows.size(); ++i) {      // an early return or an error
//       ...
//       progress.SetPosition(i + 1);
//   }
//
// Contract:
//   Show    when hidden: creates the window `TfrmProgress` (caption bar only, tool window, child
//           of the owner, fixed size), takes Min/Max/Caption/Width, centres it on the owner
//           (OnPositionWindow may move it), shows it and disables the owner; when shown: nothing.
//   Close   when shown: enables the owner and destroys the window; when hidden: nothing.
//           The destructor closes too.
//   SetPosition  when shown: moves the bar and processes pending events; else nothing.
//   setCaption   when hidden: kept for the next Show; when shown: changes the visible caption
//                at once (and processes pending events) without changing the kept text.
//   Min, Max     take effect at the next Show.
// Placement and layout arithmetic: shell/progressplacement.h.

#include <functional>

#include <QPointer>
#include <QString>

class QProgressBar;
class QWidget;

namespace shell {

class TmProgressWnd {
public:
    // Receives the computed left and top (screen coordinates) and may change them.
    using TWindowPositionEvent = std::function<void(int& LeftPos, int& TopPos)>;

    explicit TmProgressWnd(QWidget* owner);
    ~TmProgressWnd();
    TmProgressWnd(const TmProgressWnd&) = delete;
    TmProgressWnd& operator=(const TmProgressWnd&) = delete;

    int Min() const { return m_min; }
    void setMin(int value) { m_min = value; }
    int Max() const { return m_max; }
    void setMax(int value) { m_max = value; }
    // The kept caption (what the next Show uses).
    QString Caption() const { return m_caption; }
    void setCaption(const QString& text);
    int Width() const { return m_width; }
    void setWidth(int value) { m_width = value; }
    void setOnPositionWindow(TWindowPositionEvent handler) { m_onPosition = std::move(handler); }

    void Show();
    void Close();
    void SetPosition(int position);

    bool isShown() const { return !m_window.isNull(); }
    // The progress window while it is shown, else null.
    QWidget* progressWindow() const { return m_window; }

    // Shows the window for the life of the returned object and closes it when that ends.
    class [[nodiscard]] ShownScope {
    public:
        explicit ShownScope(TmProgressWnd& progress) : m_progress(progress) { m_progress.Show(); }
        ~ShownScope() { m_progress.Close(); }
        ShownScope(const ShownScope&) = delete;
        ShownScope& operator=(const ShownScope&) = delete;

    private:
        TmProgressWnd& m_progress;
    };
    ShownScope ShowScoped() { return ShownScope(*this); }

private:
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_window;
    QPointer<QProgressBar> m_bar;
    int m_min = 0;
    int m_max = 100;
    QString m_caption = QStringLiteral("Progress");
    int m_width = 256;
    TWindowPositionEvent m_onPosition;
};

} // namespace shell
