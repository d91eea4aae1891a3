#pragma once
// entryright.h: the rights check of a side-bar entry for a command that does what the
// entry's window does. The dispatcher decides, as for a click: the signed-in user's `Powr`
// record must hold the entry's flag, else its refusal text ("抱歉，您無執行參數設定的權限",
// ...) is shown.
//     if (!cli::allowedEntry(inv, *signedIn->services, kUserEntry)) return cli::kExitRefused;

#include "cli/command.h"

namespace shell {
class DataServices;
}

namespace cli {

// True when the entry would open its window for the signed-in user.
bool allowedEntry(Invocation& inv, shell::DataServices& services, int entry);

} // namespace cli
