// bookwindows.cpp: registration of the windows of the books (journal, ledgers, cash book, daily
// summary, trial balance) with the main window. Invariant: (1) every window works on the data
// services' company connection, session and prompter.

#include "books/ui/bookwindows.h"

#include "books/ui/tfrmcashbook.h"
#include "books/ui/tfrmcounter.h"
#include "books/ui/tfrmdaylist.h"
#include "books/ui/tfrmjournal.h"
#include "books/ui/tfrmledger.h"
#include "books/ui/tfrmtrail.h"
#include "shell/dataservices.h"
#include "shell/prompter.h"
#include "shell/ui/tmainform.h"

namespace books {

namespace {

// Entry numbers of the main window's dispatcher.
constexpr int kJournal = 11;
constexpr int kLedger = 12;
constexpr int kOffsetBalances = 14;
constexpr int kDayList = 15;
constexpr int kTrialBalance = 16;
constexpr int kCashBook = 35;

// The cash book, daily summary and trial balance read the parameters afresh when they open:
// cash accounts, date form or accounting year changed since sign-in apply at once.
void reloadSettingsFor(shell::DataServices& services) {
    if (core::Status reloaded = services.reloadSettings(); !reloaded)
        services.prompter().error(reloaded.error().detail);
}

} // namespace

void registerBookWindows(shell::TMainForm& mainForm, shell::DataServices& services) {
    // One line per window, in entry order:
    //     mainForm.registerFunction(kEntry, [&services](QWidget* parent) -> QWidget* {...});
    mainForm.registerFunction(kJournal, [&services](QWidget* parent) -> QWidget* {
        return new ui::TfrmJournal(services.company(), services.session(), services.prompter(),
                                   parent);
    });
    mainForm.registerFunction(kLedger, [&services](QWidget* parent) -> QWidget* {
        return new ui::TfrmLedger(services.company(), services.session(), services.prompter(),
                                  parent);
    });
    mainForm.registerFunction(kOffsetBalances, [&services](QWidget* parent) -> QWidget* {
        return new ui::TfrmCounter(services.company(), services.session(), services.prompter(),
                                   parent);
    });
    mainForm.registerFunction(kDayList, [&services](QWidget* parent) -> QWidget* {
        reloadSettingsFor(services);
        return new ui::TfrmDayList(services.company(), services.session(), services.prompter(),
                                   parent);
    });
    mainForm.registerFunction(kTrialBalance, [&services](QWidget* parent) -> QWidget* {
        reloadSettingsFor(services);
        return new ui::TfrmTrail(services.company(), services.session(), services.prompter(),
                                 parent);
    });
    mainForm.registerFunction(kCashBook, [&services](QWidget* parent) -> QWidget* {
        reloadSettingsFor(services);
        return new ui::TfrmCashBook(services.company(), services.session(), services.prompter(),
                                    parent);
    });
}

} // namespace books
