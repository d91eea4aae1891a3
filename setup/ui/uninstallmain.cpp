// uninstallmain.cpp: entry of the uninstaller `uninstall`.
//   uninstall                 the window: the question, then the removal with its log
//   uninstall --yes | --no    the same without the window, the question answered so; the log
//                             on standard output, messages on standard error
// Exit codes: 0 removed or declined, 1 an invalid script, no installation or a failed step,
// 2 usage.

#include <cstdio>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "setup/installlog.h"
#include "setup/payload.h"
#include "setup/uninstallrun.h"
#include "setup/ui/tzfmain.h"
#include "shell/cliprompter.h"
#include "shell/ui/interfacelanguage.h"
#include "shell/ui/qtprompter.h"

namespace {

int answered(int argc, char** argv, shell::Answer answer) {
    QCoreApplication app(argc, argv);
    setup::PrintingLog log;
    shell::CliPrompter prompter(answer, stderr);
    const setup::PayloadSource payload;
    setup::Uninstaller uninstaller(payload, log);
    const auto outcome = uninstaller.run(prompter);
    return outcome == setup::Uninstaller::Outcome::Removed ||
                   outcome == setup::Uninstaller::Outcome::Declined
               ? 0
               : 1;
}

} // namespace

int main(int argc, char** argv) {
    const QString option = argc == 2 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (option == QLatin1String("--yes"))
        return answered(argc, argv, shell::Answer::Yes);
    if (option == QLatin1String("--no"))
        return answered(argc, argv, shell::Answer::No);
    if (argc > 1) {
        std::fputs("usage: uninstall [--yes | --no]\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("uninstall"));
    shell::setUpInterfaceLanguage(app);
    shell::QtPrompter prompter;
    setup::TzfMain window(setup::TzfMain::Mode::Uninstall, prompter);
    prompter.setParent(&window);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    window.activateWindow();
    app.exec();
    return window.succeeded() ? 0 : 1;
}
