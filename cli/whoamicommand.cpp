// whoamicommand.cpp: `ledgora-cli whoami` signs in (cli/signin.h) and prints the company and
// the signed-in user, one tab-separated line each:
//     company <TAB> ID <TAB> name
//     user    <TAB> ID <TAB> name
// Invariant: it prints only after a successful sign-in; a refusal exits 1 with the system's
// message on standard error.

#include "cli/command.h"
#include "cli/signin.h"

namespace {

int whoami(cli::Invocation& inv) {
    cli::ArgReader args(inv.args);
    if (!args.finish(inv))
        return cli::kExitUsage;
    int code = cli::kExitOk;
    const auto signedIn = cli::signIn(inv, &code);
    if (!signedIn)
        return code;
    cli::printLine(
        QStringLiteral("company\t%1\t%2")
            .arg(inv.session.CurrentCompanyId, inv.session.CurrentCompanyName.trimmed()));
    cli::printLine(
        QStringLiteral("user\t%1\t%2").arg(inv.session.CurrentUserId, inv.session.CurrentUserName));
    return cli::kExitOk;
}

const cli::Registrar kWhoami{{QStringLiteral("whoami"), QString(),
                              QStringLiteral("sign in and print the company and the user's name"),
                              whoami, cli::Needs::entry(cli::entry::kPassword)}};

} // namespace
