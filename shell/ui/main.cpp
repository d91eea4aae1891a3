// main.cpp: entry of the main program Ledgora: splash, company selection and sign-in, the
// shared data services, then the main window shown maximised. Holds the one last-resort catch.
// Order (start-up): ProgramDir; without a usable installation the first-run window
// (admin/ui/tfrmfirstrun.h) until there is one or the user leaves; splash shown; TfrmCComp modal
// (anything but 1 ends the program); splash closed; main window with the caption "title - [company]
// [user]", shown maximised; WorkDate := today and AmountFormat "#,##0" (set by the data services);
// the dashboard (經營概況) docked for a user with PR who has not turned it off.
// Before all of it the interface language: locale, font and Qt's translations
// (shell/ui/interfacelanguage.h).

#include <cstdio>
#include <exception>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include "accounts/ui/accountwindows.h"
#include "admin/firstrun.h"
#include "admin/ui/adminwindows.h"
#include "admin/ui/tfrmfirstrun.h"
#include "books/ui/bookwindows.h"
#include "dashboard/ui/dashboardwindows.h"
#include "db/installationcheck.h"
#include "periods/ui/periodwindows.h"
#include "shell/appinfo.h"
#include "shell/dataservices.h"
#include "shell/idlecheckpoint.h"
#include "shell/sessioncontext.h"
#include "shell/signin.h"
#include "shell/ui/interfacelanguage.h"
#include "shell/ui/qtprompter.h"
#include "shell/ui/serverpasswordprompt.h"
#include "shell/ui/tfrmccomp.h"
#include "shell/ui/tfrmsplash.h"
#include "shell/ui/tmainform.h"
#include "statements/ui/statementwindows.h"
#include "vouchers/ui/voucherwindows.h"

namespace {

int run(QApplication& app) {
    shell::SessionContext session;
    session.ProgramDir = QDir::toNativeSeparators(QApplication::applicationDirPath() + u'/');
    shell::QtPrompter prompter;
    // A company on a server whose password is in neither ~/.pgpass nor PGPASSWORD.
    shell::askServerPasswordsInADialog();

    // No installation, no engine configuration or no company with its data: the ways in,
    // instead of the engine's error at company selection.
    for (auto check = db::checkInstallation(); !check.usable(); check = db::checkInstallation()) {
        admin::ui::TfrmFirstRun firstRun(admin::firstRunReason(check),
                                         admin::defaultInstallationDir(), prompter);
        firstRun.setToolTip(check.detail);
        prompter.setParent(&firstRun);
        const bool goOn = firstRun.exec() == QDialog::Accepted;
        prompter.setParent(nullptr);
        if (!goOn)
            return 0;
    }

    auto splash = std::make_unique<shell::TfrmSplash>();
    splash->show();
    QApplication::processEvents();

    std::unique_ptr<shell::DataServices> services;
    {
        shell::TfrmCComp selection(session, prompter);
        prompter.setParent(&selection);
        if (selection.exec() != 1)
            return 0;
        services = selection.takeServices();
    }
    splash.reset();
    if (!services)
        return 0;

    shell::TMainForm window(session, prompter, services->rightsSource());
    prompter.setParent(&window);
    window.setSharedTableHooks(services->sharedTableHooks());
    accounts::ui::registerAccountWindows(window, *services);
    vouchers::registerVoucherWindows(window, *services);
    admin::registerAdminWindows(window, *services);
    books::registerBookWindows(window, *services);
    statements::registerStatementWindows(window, *services);
    dashboard::ui::registerDashboardWindow(window, *services);
    periods::registerPeriodWindows(window, *services);
    shell::IdleCheckpoint idleCheckpoint(services->company());
    window.setWindowTitle(shell::mainWindowCaption(session));
    // Placed over the whole screen first: maximising is the window manager's business, and
    // without one the window would keep its default size.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    window.activateWindow(); // no window manager may be there to do it
    // The dashboard of the books for a user who may read them, unless the user turned it off.
    dashboard::ui::openDashboardAtSignIn(window, *services);
    const int code = app.exec();
    prompter.setParent(nullptr);
    return code;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(shell::productName());
    // No display name: the platform would append it to every caption. Message boxes take
    // the application title themselves (shell/ui/qtprompter.cpp).
    QApplication::setApplicationVersion(shell::applicationVersion());
    // Traditional Chinese whatever the locale: zh_TW, the Ming face, Qt's own texts.
    shell::setUpInterfaceLanguage(app);
    try {
        return run(app);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Ledgora: %s\n", e.what());
        return 3;
    }
}
