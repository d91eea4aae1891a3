#pragma once
// dispatcher.h: the one place every entry of the main window's side bar goes through.
//
// The entry table lists the eleven sheets of the side bar and, for every entry, its number
// (the number the dispatcher switches on), caption, required rights flag, kind of action and
// refusal text. `Dispatcher::dispatch(number)` decides what a click does:
//   - looks up the signed-in user's rights record (`Powr`, user and subsystem "Ac", ignoring
//     letter case) through a RightsSource;
//   - refuses an entry whose flag is missing (or whose record is missing) with its refusal
//     text as a warning;
//   - asks the confirmations of backup (23) and restore (26), applies the close-others rule of
//     the parameters entry (1), shows the messages of entries 22, 24, 37, 42 and the
//     not-provided notice;
//   - and hands everything that opens a window to its DispatchHost (the main window), which
//     only executes: create or bring forward, dock, show modally.
// Nothing here includes a widget header; tests drive it with a fake host and a scripted
// prompter.
//
// Window side: shell/ui/tmainform.h. Rights look-up: shell/rightsstore.h.

#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/result.h"
#include "shell/prompter.h"

namespace shell {

struct SessionContext;

// --- Rights ---

enum class Right { None, PF, PU, PR, PM };

// The flags of one `Powr` record that the main program reads.
struct Rights {
    bool PF = false; // basic files: chart of accounts, period lock
    bool PU = false; // transactions: vouchers, closing, backup, restore, deletion
    bool PR = false; // books and statements
    bool PQ = false; // not tested by any function
    bool PC = false; // not tested by any function
    bool PM = false; // parameters, company settings, users

    bool has(Right right) const;
};

// Where the rights record comes from (the store over `Powr`; tests pass a fake).
class RightsSource {
public:
    virtual ~RightsSource() = default;
    // The record of `userId` for subsystem "Ac", both compared ignoring letter case;
    // nullopt when there is none; an Error when the table cannot be read.
    virtual core::Result<std::optional<Rights>> rightsOf(const QString& userId) = 0;
};

// --- Entry table ---

enum class Action {
    Docked,       // created once, docked as a tab of the page control
    Separate,     // created once, a free-standing window
    Modal,        // shown modally (entry 4)
    Parameters,   // modal after the close-others rule (entry 1)
    Backup,       // confirmation, then the backup page of the backup window (23)
    Restore,      // confirmation, then the restore page around closed shared tables (26)
    Notice,       // a fixed information text (22, 24)
    Help,         // the help viewer at its contents (25)
    About,        // the about box, modal, created anew each time (33)
    Support,      // the customer-service message (37)
    LocalAddress, // the local IPv4 address (42)
    NotProvided,  // the fixed notice for functions this system does not provide
};

// How the main window shows a function window.
enum class Placement { Docked, Separate, Modal };

struct FunctionEntry {
    int number = -1;
    QString caption;
    Right needs = Right::None;
    Action action = Action::NotProvided;
    QString refusal; // warning shown when `needs` is missing; empty when nothing is needed
    QString notice;  // text of a Notice entry
};

struct FunctionSheet {
    QString caption;
    std::vector<int> entries; // entry numbers in their documented order
};

// The eleven sheets in their documented order.
const std::vector<FunctionSheet>& functionSheets();
// Index in functionSheets() of the sheet the side bar starts on ("會計作業").
int startSheetIndex();
// The entry of a number; nullptr for a number that no sheet offers.
const FunctionEntry* functionEntry(int number);
// Placement of a window entry (Docked, Separate, Modal, Parameters); Modal for the rest.
Placement placementOf(Action action);

// Fixed texts the window side shows as well.
QString notProvidedNotice();
QString supportMessage();

// --- Dispatcher ---

enum class BackupPage { Backup, Restore };

// What opening the backup window found.
enum class BackupWindowState {
    Unavailable, // no backup window is built into this program
    Docked,      // it exists and is docked in the page control
    Floating,    // it exists (or was just created) and is not docked
};

// The window side of the dispatcher: executes the decided action and nothing more.
class DispatchHost {
public:
    virtual ~DispatchHost() = default;
    // Opens the window of the entry in its placement, or brings the open one forward.
    virtual void openFunction(int entry, Placement placement) = 0;
    // Captions of the windows open beside the main window, in the order they were opened.
    virtual QStringList openWindowCaptions() const = 0;
    // Creates the backup window if needed and selects the page.
    virtual BackupWindowState prepareBackupWindow(BackupPage page) = 0;
    // Shows the (not docked) backup window modally; returns when it closes.
    virtual void showBackupWindowModal() = 0;
    virtual void showHelpContents() = 0;
    virtual void showAbout() = 0;
};

// The shared tables of the data services, closed around a restore and reopened after it.
// The data services fill these in; an unset hook does nothing.
struct SharedTableHooks {
    std::function<core::Status()> close;
    std::function<core::Status()> reopen;
};

enum class Outcome {
    Acted,    // the entry's action ran (a window opened, a message shown)
    Refused,  // rights missing; the refusal text was shown
    Blocked,  // the close-others rule named an open window
    Declined, // a confirmation was answered No
    Unknown,  // no such entry
};

class Dispatcher {
public:
    // Gives the joined hexadecimal addresses of the host (eight digits each), or an Error.
    using AddressLookup = std::function<core::Result<QString>()>;

    Dispatcher(const SessionContext& session, Prompter& prompter, RightsSource& rights,
               DispatchHost& host);

    void setSharedTableHooks(SharedTableHooks hooks) { m_sharedTables = std::move(hooks); }
    void setAddressLookup(AddressLookup lookup) { m_addressLookup = std::move(lookup); }

    // Runs a click on entry `number`.
    Outcome dispatch(int number);
    // Only the rights step of a click on entry `number`: true when its action would run;
    // otherwise the refusal text was shown (and a rights-table error, as after a click).
    // False for an entry that no sheet offers.
    bool permits(int number);

    // The close-others rule: the captions of the windows that stop the parameters entry, in
    // the order they were opened, joined by "、"; nullopt when no other window is open.
    static std::optional<QString> blockingWindow(const QStringList& openCaptions);

private:
    bool allowed(const FunctionEntry& entry, const core::Result<std::optional<Rights>>& record);
    Outcome act(const FunctionEntry& entry);
    Outcome backup();
    Outcome restore();
    void showLocalAddress();

    const SessionContext& m_session;
    Prompter& m_prompter;
    RightsSource& m_rights;
    DispatchHost& m_host;
    SharedTableHooks m_sharedTables;
    AddressLookup m_addressLookup;
};

} // namespace shell
