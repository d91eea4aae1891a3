// setupmain.cpp: entry of the installer `setup`.
//   setup                         the window: choose the parent folder, "開始安裝"
//   setup --unattended [PARENT]   the same steps without the window, into PARENT and the
//                                 script's last folder name, as the folder choice makes it
//                                 (else into the script's default folder); the log on
//                                 standard output, messages on standard error
// Exit codes: 0 installed (or the window closed before a run), 1 failed or an invalid script,
// 2 usage.

#include <cstdio>

#include <QDir>

#include "setup/installer.h"
#include "setup/installrun.h"
#include "setup/ui/windowprogram.h"

namespace {

int unattended(int& argc, char** argv, const QStringList& args) {
    setup::UnattendedRun run(argc, argv, shell::Answer::Yes);
    setup::Installer installer(run.payload, run.log);
    if (!installer.checkScript(run.prompter))
        return 1;
    const QString folder =
        args.size() > 1
            ? setup::installFolderFor(QDir(args.at(1)).absolutePath(), installer.lastFolderName())
            : installer.defaultFolder();
    return installer.install(QDir(folder).absolutePath(), run.prompter) ? 0 : 1;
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
    return setup::runWindowProgram(argc, argv, setup::TzfMain::Mode::Install);
}
