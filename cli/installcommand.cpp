// installcommand.cpp: `ledgora-cli init-installation DIR [--admin-password PW]
// [--company-db postgresql://...]` lays down an
// installation (system directory with the registry, template company, work directory) and
// registers its aliases, through db::createInstallation, the same routine the installer uses.
// Invariants:
//   (1) Running it again on a complete installation changes nothing and says so (exit 0).
//   (2) The password is checked as a typed password (at most 10 characters) and stored only
//       as a salted hash; without --admin-password the template's demo password is used.
//   (3) With --company-db the template company is created in that server database (made
//       when missing) instead of DB/Comp1.

#include "cli/command.h"
#include "db/installation.h"

namespace {

constexpr int kMaxTypedPassword = 10;

int initInstallation(cli::Invocation& inv) {
    cli::ArgReader args(inv.args);
    const QString password = args.take(QStringLiteral("--admin-password")).value_or(QString());
    const QString server = args.take(QStringLiteral("--company-db")).value_or(QString());
    const auto rest = args.finish(inv, 1);
    if (!rest)
        return cli::kExitUsage;
    if (password.size() > kMaxTypedPassword)
        return cli::usageError(
            inv,
            QStringLiteral("--admin-password takes at most %1 characters").arg(kMaxTypedPassword));

    const QString dir = rest->first();
    const auto outcome = db::createInstallation(dir, password, inv.session.clock.today(), server);
    if (!outcome) {
        inv.prompter.error(outcome.error().detail);
        return cli::kExitRefused;
    }
    if (*outcome == db::InstallOutcome::AlreadyThere)
        cli::printLine(QStringLiteral("%1: already there; nothing changed").arg(dir));
    else
        cli::printLine(QStringLiteral("%1: installation created").arg(dir));
    return cli::kExitOk;
}

const cli::Registrar kInit{
    {QStringLiteral("init-installation"),
     QStringLiteral("DIR [--admin-password PW] [--company-db postgresql://...]"),
     QStringLiteral("lay down an installation with the template company "
                    "and register its aliases"),
     initInstallation, cli::Needs::noSignIn()}};

} // namespace
