#pragma once
// tmainform.h: the main window: the side bar of function sheets (`sbBar`), a splitter, and
// the page control (`pclist`) in which function windows dock as tabs, with the wallpaper
// behind it. Every click on an entry goes to the dispatcher (shell/dispatcher.h); this window
// only executes what it decides.
//
// Function windows plug in without touching the dispatcher: each subsystem's window library
// registers its windows on the main window (main.cpp calls the registrations):
//     mainForm.registerFunction(8, [&](QWidget* parent) { return new TfrmNOTE(..., parent); });
// The entry table gives the placement: docked as a tab, a separate window, or modal. Each
// window exists once: a second click brings it forward. The main window gives it
// Qt::WA_DeleteOnClose, so closing it frees it and clears the reference. An entry whose
// window is not registered yet shows a notice that it is not available yet.
//
// Around a restore the dispatcher closes and reopens the shared tables through the hooks of
// setSharedTableHooks(), which the data services fill in.
//
// The caption is "會計系統" until sign-in sets it (setWindowTitle). The splitter position and
// the order of the help sheet's entries are kept between runs in the placement file.

#include <functional>
#include <map>
#include <memory>

#include <QList>
#include <QMainWindow>
#include <QPointer>

#include "shell/dispatcher.h"

class QSplitter;

namespace shell {

class PageControl;
class ShortcutBar;
class Prompter;
struct SessionContext;

class TMainForm : public QMainWindow, private DispatchHost {
    Q_OBJECT
public:
    // Creates a function window; `parent` is the main window (the main window docks or
    // shows it afterwards).
    using WindowFactory = std::function<QWidget*(QWidget* parent)>;
    // Selects the backup or the restore page of the backup window.
    using BackupPageSelector = std::function<void(QWidget* window, BackupPage page)>;

    // A main window before sign-in: no user, so every entry that needs a right is refused.
    explicit TMainForm(QWidget* parent = nullptr);
    // The main window of a signed-in run. The references must outlive the window.
    TMainForm(SessionContext& session, Prompter& prompter, RightsSource& rights,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    void registerFunction(int entry, WindowFactory create);
    void registerBackupWindow(WindowFactory create, BackupPageSelector selectPage);
    void setSharedTableHooks(SharedTableHooks hooks);
    void setAddressLookup(Dispatcher::AddressLookup lookup);

    // A click on an entry of the side bar.
    Outcome dispatch(int entry);
    // The open window of an entry (23 and 26 share the backup window), or nullptr.
    QWidget* functionWindow(int entry) const;
    // Docks a window into `pclist` as a new tab, shows it and makes its tab current.
    void dockWindow(QWidget* window);

    ShortcutBar* sbBar() const { return m_bar; }
    PageControl* pclist() const { return m_pages; }
    QSplitter* splitter() const { return m_splitter; }
    Dispatcher& dispatcher() { return *m_dispatcher; }

    // Writes the splitter position and the help sheet's order to the placement file (also
    // done when the window closes).
    void saveLayout() const;
    // The placement file: <user configuration>/Ledgora/placement.ini.
    static QString placementFile();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Tab and Shift+Tab go round the side bar's list and the fields of the docked window.
    bool focusNextPrevChild(bool next) override;

private:
    // From the side bar into the docked window (its first field, or its last going back);
    // from anywhere else, or with nothing docked, to the side bar's list.
    void focusSideBarOrPage(bool next);
    struct Defaults;

    void build();
    void restoreLayout();
    QWidget* create(int key, const WindowFactory& factory);
    void bringForward(QWidget* window);
    void runModal(QWidget* window);

    // DispatchHost
    void openFunction(int entry, Placement placement) override;
    QStringList openWindowCaptions() const override;
    BackupWindowState prepareBackupWindow(BackupPage page) override;
    void showBackupWindowModal() override;
    void showHelpContents() override;
    void showAbout() override;

    std::unique_ptr<Defaults> m_defaults; // used by the constructor without a session
    SessionContext& m_session;
    Prompter& m_prompter;
    std::unique_ptr<Dispatcher> m_dispatcher;

    ShortcutBar* m_bar = nullptr;
    PageControl* m_pages = nullptr;
    QSplitter* m_splitter = nullptr;

    std::map<int, WindowFactory> m_factories;
    WindowFactory m_backupFactory;
    BackupPageSelector m_backupSelector;
    std::map<int, QPointer<QWidget>> m_windows; // open windows by entry
    QList<int> m_openOrder;                     // entries in the order their windows opened
};

} // namespace shell
