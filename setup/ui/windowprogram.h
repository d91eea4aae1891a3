#pragma once
// windowprogram.h: what `setup` and `uninstall` share as programs: the window run as the
// program's only window, and the unattended run's log, prompter and payload.
//
//     return setup::runWindowProgram(argc, argv, setup::TzfMain::Mode::Uninstall);

#include <QCoreApplication>

#include "setup/installlog.h"
#include "setup/payload.h"
#include "setup/ui/tzfmain.h"
#include "shell/cliprompter.h"

namespace setup {

// Shows the window of `mode` centred on the screen until it is closed. Exit code 0 when its
// run succeeded (for the installer also when it was closed before a run), else 1.
int runWindowProgram(int& argc, char** argv, TzfMain::Mode mode);

// A run without the window: the log on standard output, messages and the question's
// `answer` on standard error.
struct UnattendedRun {
    UnattendedRun(int& argc, char** argv, shell::Answer answer)
        : app(argc, argv), prompter(answer, stderr) {}
    QCoreApplication app;
    PrintingLog log;
    shell::CliPrompter prompter;
    const PayloadSource payload;
};

} // namespace setup
