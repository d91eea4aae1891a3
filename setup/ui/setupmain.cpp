// setupmain.cpp: entry of the installer `setup`.
//   setup                         the window: choose the parent folder, "開始安裝"
//   setup --unattended [PARENT]   the same steps without the window, into PARENT and the
//                                 script's last folder name, as the folder choice makes it
//                                 (else into the script's default folder); the log on
//                                 standard output, messages on standard error
// Exit codes: 0 installed (or the window closed before a run), 1 failed or an invalid script,
// 2 usage.

#include <cstdio>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "setup/installer.h"
#include "setup/installlog.h"
#include "setup/installrun.h"
#include "setup/payload.h"
#include "setup/ui/tzfmain.h"
#include "shell/cliprompter.h"
#include "shell/ui/interfacelanguage.h"
#include "shell/ui/qtprompter.h"

namespace {

int unattended(int argc, char** argv, const QStringList& args) {
    QCoreApplication app(argc, argv);
    setup::PrintingLog log;
    shell::CliPrompter prompter(shell::Answer::Yes, stderr);
    const setup::PayloadSource payload;
    setup::Installer installer(payload, log);
    if (!installer.checkScript(prompter))
        return 1;
    const QString folder =
        args.size() > 1
            ? setup::installFolderFor(QDir(args.at(1)).absolutePath(), installer.lastFolderName())
            : installer.defaultFolder();
    return installer.install(QDir(folder).absolutePath(), prompter) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (!args.isEmpty() && args.first() == QLatin1String("--unattended") && args.size() <= 2)
        return unattended(argc, argv, args);
    if (!args.isEmpty()) {
        std::fputs("usage: setup [--unattended [PARENT]]\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("setup"));
    shell::setUpInterfaceLanguage(app);
    shell::QtPrompter prompter;
    setup::TzfMain window(setup::TzfMain::Mode::Install, prompter);
    prompter.setParent(&window);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    window.activateWindow();
    app.exec();
    return window.succeeded() || window.bnStart->isEnabled() ? 0 : 1;
}
