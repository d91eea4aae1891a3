// signin.cpp: the sign-in of company commands over the shared sign-in service.
// Invariants: the rules of signin.h, cited by number below.
//   (5) Terminal echo is restored on every path after the password was read.
//   (6) No command gets the company unless the user holds the right the command names
//       (entryright.h); a refused user gets the window's refusal text and exit 1.
// The checks and messages themselves: shell/signin.cpp.

#include "cli/signin.h"

#include <cstdio>
#include <iostream>
#include <string>

#include <termios.h>
#include <unistd.h>

#include "cli/entryright.h"
#include "db/companyregistry.h"
#include "db/installationcheck.h"
#include "db/serveraddress.h"
#include "db/templatecompany.h"
#include "shell/dataservices.h"
#include "shell/signin.h"

namespace cli {

namespace {

// Restores the terminal's echo when it goes (5).
class EchoOff {
public:
    EchoOff() {
        if (tcgetattr(STDIN_FILENO, &m_saved) != 0)
            return;
        termios quiet = m_saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        m_active = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~EchoOff() {
        if (m_active)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_saved);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    termios m_saved{};
    bool m_active = false;
};

QString askPassword(const char* prompt = "密碼: ") {
    const bool terminal = isatty(STDIN_FILENO) != 0;
    std::string line;
    if (terminal) {
        std::fputs(prompt, stderr);
        std::fflush(stderr);
        EchoOff quiet;
        std::getline(std::cin, line);
        std::fputs("\n", stderr);
    } else {
        std::getline(std::cin, line);
    }
    return QString::fromStdString(line);
}

} // namespace

QString passwordOf(const Invocation& inv) {
    if (inv.global.passwordGiven)
        return inv.global.password; // (2)
    if (qEnvironmentVariableIsSet("LEDGORA_PASSWORD"))
        return qEnvironmentVariable("LEDGORA_PASSWORD");
    return askPassword();
}

void askServerPasswordsOnTheTerminal() {
    // Asked on a terminal only: standard input that is not one carries the user's password.
    db::setServerPasswordSource([](const db::ServerAddress& server) -> std::optional<QString> {
        if (isatty(STDIN_FILENO) == 0)
            return std::nullopt;
        const QString prompt = server.text() + QStringLiteral(" 的資料庫密碼: ");
        return askPassword(prompt.toLocal8Bit().constData());
    });
}

bool installationThere(Invocation& inv) {
    const db::InstallationCheck check = db::checkInstallation();
    if (check.usable())
        return true;
    inv.prompter.error(QStringLiteral("no installation to work in (%1); lay one down with "
                                      "`ledgora-cli init-installation DIR`")
                           .arg(check.detail));
    return false;
}

std::optional<SignedIn> signIn(Invocation& inv, int* exitCode) {
    *exitCode = kExitRefused;
    if (!installationThere(inv))
        return std::nullopt;
    shell::SignIn service(inv.session, inv.prompter);
    service.setWelcome(false); // (3)
    if (!service.loadCompanies())
        return std::nullopt;
    const bool chosen = inv.global.company.trimmed().isEmpty()
                            ? service.select(1)
                            : service.selectCompany(inv.global.company); // (1)
    // An unchosen company, or an empty user, is answered by the service itself.
    const bool needsPassword = chosen && !inv.global.user.trimmed().isEmpty();
    const QString password = needsPassword ? passwordOf(inv) : QString();
    if (service.signIn(inv.global.user, password) != shell::SignInStep::SignedIn)
        return std::nullopt;
    SignedIn signedIn{service.takeServices()};
    if (!inv.command || !allowed(inv, *signedIn.services, inv.command->needs)) // (6)
        return std::nullopt;
    *exitCode = kExitOk;
    return signedIn;
}

std::optional<QString> companyCreator(Invocation& inv, const db::Registry& registry) {
    if (registry.companies.isEmpty())
        return db::templateSettings().demoUserId;
    int code = kExitOk;
    if (!signIn(inv, &code))
        return std::nullopt;
    return inv.session.CurrentUserId;
}

} // namespace cli
