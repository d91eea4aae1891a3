// windowprogram.cpp: the installer's and the uninstaller's window as a program.

#include "setup/ui/windowprogram.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "shell/ui/interfacelanguage.h"
#include "shell/ui/qtprompter.h"

namespace setup {

int runWindowProgram(int& argc, char** argv, TzfMain::Mode mode) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(mode == TzfMain::Mode::Install ? QStringLiteral("setup")
                                                                    : QStringLiteral("uninstall"));
    shell::setUpInterfaceLanguage(app);
    shell::QtPrompter prompter;
    TzfMain window(mode, prompter);
    prompter.setParent(&window);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    window.activateWindow();
    app.exec();
    if (window.succeeded())
        return 0;
    // The installer closed before its run (the start button still offered) failed nothing.
    return mode == TzfMain::Mode::Install && window.bnStart->isEnabled() ? 0 : 1;
}

} // namespace setup
