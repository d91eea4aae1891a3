// uninstallmain.cpp: entry of the uninstaller `uninstall`.
//   uninstall                 the window: the question, then the removal with its log
//   uninstall --yes | --no    the same without the window, the question answered so; the log
//                             on standard output, messages on standard error
// Exit codes: 0 removed or declined, 1 an invalid script, no installation or a failed step,
// 2 usage.

#include <cstdio>

#include "setup/uninstallrun.h"
#include "setup/ui/windowprogram.h"

namespace {

int answered(int& argc, char** argv, shell::Answer answer) {
    setup::UnattendedRun run(argc, argv, answer);
    setup::Uninstaller uninstaller(run.payload, run.log);
    const auto outcome = uninstaller.run(run.prompter);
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
    return setup::runWindowProgram(argc, argv, setup::TzfMain::Mode::Uninstall);
}
