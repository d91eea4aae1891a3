#pragma once
// signin.h: how every company command of ledgora-cli signs in. It goes through the same
// sign-in service as the company-selection window (shell/signin.h) and hands back the shared
// data services (shell/dataservices.h) that the command then works with.
//
//     int myCommand(cli::Invocation& inv) {
//         // parse the command's own arguments first (usage errors exit 2 before any sign-in)
//         int code = cli::kExitOk;
//         auto signedIn = cli::signIn(inv, &code);
//         if (!signedIn) return code;            // 1: refused, message already on stderr
//         shell::DataServices& data = *signedIn->services;
//         ... call the logic the windows call, with inv.session and inv.prompter ...
//     }
//
// Rules:
//   (1) The company is --company ID (ignoring letter case) among the companies the selection
//       window offers (the registry's first record); without --company the first one. A
//       company that is not offered is refused with "請先指定作業公司".
//   (2) The user is --user ID. The password is --password, else $LEDGORA_PASSWORD, else it is
//       asked on the terminal without echo (standard input that is not a terminal gives one
//       line read from it). The password is never printed.
//   (3) Unknown user or wrong password: "請選擇正確的作業公司, 並輸入正確的使用者代號及密碼",
//       exit 1. A company database of an older layout: the version notice, exit 1. Any other
//       refusal of the sign-in service: its message, exit 1. No welcome message is printed.
//   (4) On success the session holds the company, user, working date (today, or --today) and
//       the settings, exactly as after signing in through the window.
//   (5) Then the right the command names (command.h, `Needs`) is checked as the main window
//       checks a click; without it the window's refusal text is shown and the sign-in is
//       refused (exit 1) before the command reads or writes anything.

#include <memory>
#include <optional>

#include <QString>

#include "cli/command.h"
#include "shell/dataservices.h"

namespace db {
struct Registry;
}

namespace cli {

// A server company's password, when neither ~/.pgpass nor PGPASSWORD holds it, is asked on
// the terminal without echo, once per run and server; every command opens its databases
// after this is set (main.cpp).
void askServerPasswordsOnTheTerminal();

struct SignedIn {
    std::unique_ptr<shell::DataServices> services;
};

// Without an installation to sign in to (db/installationcheck.h) shows one line naming
// init-installation and returns false.
bool installationThere(Invocation& inv);

// Signs the invocation in (after installationThere()); nullopt with *exitCode set (kExitRefused)
// when it is refused.
std::optional<SignedIn> signIn(Invocation& inv, int* exitCode);

// The user who may make a new company (company add, import-paradox): a system user signed in
// to one of the installation's companies (the command's right), or, in an installation
// without any company, the template's system user without signing in. Empty when refused.
std::optional<QString> companyCreator(Invocation& inv, const db::Registry& registry);

// The password of the invocation as rule (2) finds it.
QString passwordOf(const Invocation& inv);

} // namespace cli
