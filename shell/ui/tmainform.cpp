// tmainform.cpp: the main window and the window side of the dispatcher.
// Invariants:
//   (1) At most one window per entry (the backup window serves 23 and 26); a second request
//       brings the open one forward instead of creating another.
//   (2) Every function window carries Qt::WA_DeleteOnClose: closing frees it, and the
//       QPointer that refers to it clears by itself.
//   (3) The hourglass shows only while a window is being created, never while a modal window
//       or a message waits for the user.
//   (4) Closing the main window first asks every open function window to close; one that
//       refuses keeps the program running.
//   (5) Tab never leaves the keyboard nowhere: it goes round the side bar's list and the fields
//       of the docked window in view (F6 jumps between the two; Ctrl+F4 closes the docked
//       window in view).
// States of a function window: absent -openFunction()-> open (docked, separate or modal)
//   -close()-> absent.
// Decisions: shell/dispatcher.cpp. Side bar: shortcutbar.cpp. Tabs and wallpaper:
// pagecontrol.cpp.

#include "shell/ui/tmainform.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QKeySequence>
#include <QListWidget>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>

#include "platform/hostaddress.h"
#include "shell/sessioncontext.h"
#include "shell/ui/aboutbox.h"
#include "shell/ui/helpviewer.h"
#include "shell/ui/pagecontrol.h"
#include "shell/ui/qtprompter.h"
#include "shell/ui/shortcutbar.h"
#include "shell/ui/waitcursor.h"
#include "shell/ui/windowplacement.h"

namespace shell {

namespace {

constexpr int kBackupWindowKey = 23; // the backup window serves entries 23 and 26
constexpr int kSideBarWidth = 120;
const QString kNotAvailableYet = QStringLiteral("此功能視窗尚未完成，目前無法使用。");
const QString kSplitterKey = QStringLiteral("TMainForm/splitter");
const QString kHelpOrderKey = QStringLiteral("TMainForm/helpSheet");

// Before sign-in nobody has a rights record.
class NoRights : public RightsSource {
public:
    core::Result<std::optional<Rights>> rightsOf(const QString&) override {
        return std::optional<Rights>{};
    }
};

core::Result<QString> localAddressHex() {
    const auto host = platform::localHost();
    if (!host)
        return host.error();
    return platform::addressHexList(host->addresses);
}

} // namespace

struct TMainForm::Defaults {
    SessionContext session;
    QtPrompter prompter;
    NoRights rights;
};

// --- Construction ---

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent), m_defaults(std::make_unique<Defaults>()), m_session(m_defaults->session),
      m_prompter(m_defaults->prompter),
      m_dispatcher(std::make_unique<Dispatcher>(m_session, m_prompter, m_defaults->rights,
                                                static_cast<DispatchHost&>(*this))) {
    m_defaults->prompter.setParent(this);
    build();
}

TMainForm::TMainForm(SessionContext& session, Prompter& prompter, RightsSource& rights,
                     QWidget* parent)
    : QMainWindow(parent), m_session(session), m_prompter(prompter),
      m_dispatcher(std::make_unique<Dispatcher>(session, prompter, rights,
                                                static_cast<DispatchHost&>(*this))) {
    build();
}

TMainForm::~TMainForm() {
    // Function windows are children; they go before the dispatcher they may refer to.
    for (auto& [entry, window] : m_windows)
        delete window.data();
}

void TMainForm::build() {
    setObjectName(QStringLiteral("TMainForm"));
    setWindowTitle(QStringLiteral("會計系統"));
    resize(1024, 700);

    m_bar = new ShortcutBar(this);
    m_pages = new PageControl(this);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->addWidget(m_bar);
    m_splitter->addWidget(m_pages);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // Never so narrow that a sheet's caption, and with it its key, is cut.
    const int sideBarWidth = std::max(kSideBarWidth, m_bar->captionsWidth());
    m_bar->setMinimumWidth(sideBarWidth);
    m_splitter->setSizes({sideBarWidth, width() - sideBarWidth});
    m_splitter->setChildrenCollapsible(false);
    setCentralWidget(m_splitter);

    connect(m_bar, &ShortcutBar::entryClicked, this, [this](int entry) { dispatch(entry); });
    auto* sideBarOrPage = new QAction(this);
    sideBarOrPage->setShortcut(QKeySequence(Qt::Key_F6));
    connect(sideBarOrPage, &QAction::triggered, this, [this] { focusSideBarOrPage(true); });
    // A docked window's tab closes from the keyboard too, as a click on its cross does.
    auto* closeTab = new QAction(this);
    closeTab->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    connect(closeTab, &QAction::triggered, this, [this] {
        if (QWidget* page = m_pages->currentWidget())
            page->close();
    });
    addActions({sideBarOrPage, closeTab});
    // The last docked window closed: the keyboard goes back to the side bar.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (index < 0)
            if (QWidget* list = m_bar->currentList())
                list->setFocus(Qt::OtherFocusReason);
    });
    m_dispatcher->setAddressLookup(localAddressHex);
    restoreLayout();
}

void TMainForm::registerFunction(int entry, WindowFactory create) {
    m_factories[entry] = std::move(create);
}

void TMainForm::registerBackupWindow(WindowFactory create, BackupPageSelector selectPage) {
    m_backupFactory = std::move(create);
    m_backupSelector = std::move(selectPage);
}

void TMainForm::setSharedTableHooks(SharedTableHooks hooks) {
    m_dispatcher->setSharedTableHooks(std::move(hooks));
}

void TMainForm::setAddressLookup(Dispatcher::AddressLookup lookup) {
    m_dispatcher->setAddressLookup(std::move(lookup));
}

Outcome TMainForm::dispatch(int entry) {
    return m_dispatcher->dispatch(entry);
}

QWidget* TMainForm::functionWindow(int entry) const {
    const int key = entry == 26 ? kBackupWindowKey : entry;
    const auto it = m_windows.find(key);
    return it == m_windows.end() ? nullptr : it->second.data();
}

void TMainForm::dockWindow(QWidget* window) {
    m_pages->dock(window); // the focus goes into the window, on the field it opened on
}

// --- Keyboard between the side bar and the docked window ---

namespace {

bool takesTab(const QWidget* page, const QWidget* w) {
    return page->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
           (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

// The first (or last) field of `page` that Tab reaches.
QWidget* endOfTabChain(QWidget* page, bool first) {
    QWidget* found = nullptr;
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (!takesTab(page, w))
            continue;
        if (first)
            return w;
        found = w;
    }
    return found;
}

} // namespace

void TMainForm::focusSideBarOrPage(bool next) {
    QWidget* page = m_pages->currentWidget();
    QWidget* now = QApplication::focusWidget();
    const bool inBar = now && m_bar->isAncestorOf(now);
    if (inBar && page) {
        if (QWidget* field = endOfTabChain(page, next)) {
            field->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
    if (QWidget* list = m_bar->currentList())
        list->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool TMainForm::focusNextPrevChild(bool next) { // (5)
    QWidget* page = m_pages->currentWidget();
    QWidget* now = QApplication::focusWidget();
    if (!now || m_bar->isAncestorOf(now) || !page || !page->isAncestorOf(now)) {
        focusSideBarOrPage(next);
        return true;
    }
    // Inside the docked window its own order holds; passing its last (or first) field closes
    // the round at the side bar.
    if (now == endOfTabChain(page, !next)) {
        focusSideBarOrPage(next);
        return true;
    }
    const bool moved = QMainWindow::focusNextPrevChild(next);
    const QWidget* after = QApplication::focusWidget();
    if (!after || !page->isAncestorOf(after))
        focusSideBarOrPage(next);
    return moved;
}

// --- Layout kept between runs ---

QString TMainForm::placementFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Ledgora/placement.ini");
}

void TMainForm::saveLayout() const {
    QSettings settings(placementFile(), QSettings::IniFormat);
    settings.setValue(kSplitterKey, m_splitter->saveState());
    QStringList order;
    for (int entry : m_bar->helpOrder())
        order << QString::number(entry);
    settings.setValue(kHelpOrderKey, order);
}

void TMainForm::restoreLayout() {
    QSettings settings(placementFile(), QSettings::IniFormat);
    if (settings.contains(kSplitterKey))
        m_splitter->restoreState(settings.value(kSplitterKey).toByteArray());
    QList<int> order;
    for (const QString& entry : settings.value(kHelpOrderKey).toStringList())
        order << entry.toInt();
    m_bar->setHelpOrder(order);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    for (int entry : QList<int>(m_openOrder)) { // (4)
        QPointer<QWidget> window = functionWindow(entry);
        if (window && !window->close()) {
            event->ignore();
            return;
        }
    }
    saveLayout();
    QMainWindow::closeEvent(event);
}

// --- Function windows ---

QWidget* TMainForm::create(int key, const WindowFactory& factory) {
    QWidget* window = nullptr;
    {
        WaitCursor busy; // (3)
        window = factory(this);
    }
    if (!window)
        return nullptr;
    window->setAttribute(Qt::WA_DeleteOnClose); // (2)
    m_windows[key] = window;
    m_openOrder.removeAll(key);
    m_openOrder << key;
    connect(window, &QObject::destroyed, this, [this, key] { m_openOrder.removeAll(key); });
    return window;
}

void TMainForm::bringForward(QWidget* window) {
    if (m_pages->isDocked(window)) {
        dockWindow(window);
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void TMainForm::runModal(QWidget* window) {
    QPointer<QWidget> guard(window);
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->exec();
    } else {
        window->setWindowFlag(Qt::Window);
        window->setWindowModality(Qt::ApplicationModal);
        centreOver(window, this);
        QEventLoop loop;
        connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        window->show();
        loop.exec();
    }
    delete guard.data(); // a modal window is freed when it closes
}

void TMainForm::openFunction(int entry, Placement placement) {
    if (QWidget* open = functionWindow(entry)) { // (1)
        bringForward(open);
        return;
    }
    const auto factory = m_factories.find(entry);
    if (factory == m_factories.end() || !factory->second) {
        m_prompter.information(kNotAvailableYet);
        return;
    }
    QWidget* window = create(entry, factory->second);
    if (!window)
        return;
    switch (placement) {
    case Placement::Docked:
        dockWindow(window);
        break;
    case Placement::Separate:
        // Qt offers no dragging of a window into the tabs, so a separate window stays one.
        window->setParent(this, Qt::Window);
        centreOver(window, this);
        bringForward(window);
        break;
    case Placement::Modal:
        runModal(window);
        break;
    }
}

QStringList TMainForm::openWindowCaptions() const {
    QStringList captions;
    QList<const QWidget*> counted;
    for (int entry : m_openOrder)
        if (const QWidget* window = functionWindow(entry)) {
            captions << window->windowTitle();
            counted << window;
        }
    // Other windows of the program (a search window, a preview) count as well; the help
    // viewer is a reference beside the work and does not.
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        if (top == this || !top->isVisible() || counted.contains(top) ||
            qobject_cast<const HelpViewer*>(top))
            continue;
        const Qt::WindowType type = top->windowType();
        if (type == Qt::Window || type == Qt::Dialog)
            captions << top->windowTitle();
    }
    return captions;
}

BackupWindowState TMainForm::prepareBackupWindow(BackupPage page) {
    if (!m_backupFactory)
        return BackupWindowState::Unavailable;
    QWidget* window = functionWindow(kBackupWindowKey);
    if (!window)
        window = create(kBackupWindowKey, m_backupFactory);
    if (!window)
        return BackupWindowState::Unavailable;
    if (m_backupSelector)
        m_backupSelector(window, page);
    return m_pages->isDocked(window) ? BackupWindowState::Docked : BackupWindowState::Floating;
}

void TMainForm::showBackupWindowModal() {
    if (QWidget* window = functionWindow(kBackupWindowKey))
        runModal(window);
}

void TMainForm::showHelpContents() {
    showHelp(kHelpContents);
}

void TMainForm::showAbout() {
    TAboutBox about(this); // created anew for each click
    about.exec();
}

} // namespace shell
