// bookwindows.cpp: registration of the windows of the books (journal, ledgers, cash book, daily summary, trial balance) with the main window.
// Invariant: (1) every window works on the data services' company connection, session and
// prompter.

#include "books/ui/bookwindows.h"

#include "books/ui/tfrmjournal.h"
#include "books/ui/tfrmledger.h"
#include "shell/dataservices.h"
#include "shell/ui/tmainform.h"

namespace books {

void registerBookWindows(shell::TMainForm& mainForm, shell::DataServices& services) {
    // One line per window, in entry order:
    //     mainForm.registerFunction(kEntry, [&services](QWidget* parent) -> QWidget* {...});
    mainForm.registerFunction(11, [&services](QWidget* parent) -> QWidget* { // 日記簿
        return new ui::TfrmJournal(services.company(), services.session(), services.prompter(),
                                   parent);
    });
    mainForm.registerFunction(12, [&services](QWidget* parent) -> QWidget* { // 分類帳
        return new ui::TfrmLedger(services.company(), services.session(), services.prompter(),
                                  parent);
    });
}

} // namespace books
