// bookwindows.cpp: registration of the windows of the books (journal, ledgers, cash book, daily summary, trial balance) with the main window.
// Invariant: (1) every window works on the data services' company connection, session and
// prompter.

#include "books/ui/bookwindows.h"

#include "shell/dataservices.h"
#include "shell/ui/tmainform.h"

namespace books {

void registerBookWindows(shell::TMainForm& mainForm, shell::DataServices& services) {
    // One line per window, in entry order:
    //     mainForm.registerFunction(kEntry, [&services](QWidget* parent) -> QWidget* {...});
    (void)mainForm;
    (void)services;
}

} // namespace books
