#pragma once
// entryright.h: the right a command needs (command.h, `Needs`), checked for the signed-in
// user the way the main window checks a click. An entry's check is the dispatcher's own: the
// user's `Powr` record must hold the entry's flag, else the entry's refusal text
// ("抱歉，您無執行傳票作業的權限", ...) is shown. The shared sign-in (signin.h) runs it for
// every command, so commands do not call it themselves.

#include "cli/command.h"

namespace shell {
class DataServices;
}

namespace cli {

// The refusal of work on the whole company (company copy) by a user who is not a system user.
QString systemUserRefusal();

// True when the signed-in user may run what `needs` names; otherwise the refusal was shown.
// A command that needs no sign-in is never allowed here: it must not reach a company.
bool allowed(Invocation& inv, shell::DataServices& services, const Needs& needs);

} // namespace cli
