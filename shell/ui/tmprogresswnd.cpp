// tmprogresswnd.cpp: the progress window over a disabled owner.
// Invariants:
//   (1) The owner is disabled exactly while the progress window exists; Close() (and the
//       destructor, and ShownScope) enable it again, so an operation that fails part-way never
//       leaves its window dead.
//   (2) The progress window refuses every close request; only Close() removes it.
//   (3) The kept caption changes only while hidden (see setCaption).
// States: Hidden -Show()-> Shown -Close()/destructor-> Hidden.
// Placement and layout: shell/progressplacement.cpp.

#include "shell/ui/tmprogresswnd.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QProgressBar>
#include <QWidget>

#include "core/check.h"
#include "shell/progressplacement.h"

namespace shell {

namespace {

// TfrmProgress: caption bar without system buttons, tool window, fixed dialog border.
class TfrmProgress : public QWidget {
public:
    explicit TfrmProgress(QWidget* owner)
        : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::MSWindowsFixedSizeDialogHint) {
        setObjectName(QStringLiteral("TfrmProgress"));
    }

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// The owner's rectangle in screen coordinates: its frame for a window, its area otherwise
// (a function window docked into the main window).
QRect ownerRect(const QWidget& owner) {
    if (owner.isWindow())
        return owner.frameGeometry();
    return QRect(owner.mapToGlobal(QPoint(0, 0)), owner.size());
}

} // namespace

TmProgressWnd::TmProgressWnd(QWidget* owner) : m_owner(owner) {
    LEDGORA_CHECK(owner);
}

TmProgressWnd::~TmProgressWnd() {
    Close();
}

void TmProgressWnd::setCaption(const QString& text) {
    if (!isShown()) {
        m_caption = text;
        return;
    }
    m_window->setWindowTitle(text);
    QCoreApplication::processEvents();
}

void TmProgressWnd::Show() {
    if (isShown() || m_owner.isNull())
        return;
    const ProgressLayout layout = ProgressLayoutFor(m_width);
    auto* window = new TfrmProgress(m_owner);
    window->setWindowTitle(m_caption);
    window->setFixedSize(layout.client);
    auto* bar = new QProgressBar(window);
    bar->setObjectName(QStringLiteral("ProgressBar"));
    bar->setTextVisible(false);
    bar->setGeometry(layout.bar);
    bar->setRange(m_min, m_max);
    bar->setValue(m_min);
    m_window = window;
    m_bar = bar;

    const ProgressPlacement centred = CentreOnOwner(ownerRect(*m_owner), window->size());
    int left = centred.left;
    int top = centred.top;
    if (m_onPosition)
        m_onPosition(left, top);
    window->move(left, top);

    // Disabling the owner disables its child windows too; the progress window is a window of
    // its own and may be enabled again on its own.
    m_owner->setEnabled(false);
    window->setEnabled(true);
    window->show();
}

void TmProgressWnd::Close() {
    if (!isShown())
        return;
    if (!m_owner.isNull())
        m_owner->setEnabled(true);
    delete m_window.data();
}

void TmProgressWnd::SetPosition(int position) {
    if (!isShown())
        return;
    m_bar->setValue(position);
    QCoreApplication::processEvents();
}

} // namespace shell
