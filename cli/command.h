#pragma once
// command.h: how ledgora-cli finds its commands. Each command file registers its commands
// with a static Registrar; main() parses the global options, picks the longest registered
// command name that the arguments begin with ("voucher add", "company list") and runs it.
// A command never has logic of its own: it calls what the windows call.
// Exit codes: 0 success, 1 the system refused (its message is on standard error), 2 usage.
// Every command names the right it needs (`Needs`, a member without default): the shared
// sign-in (signin.h) checks it before the command touches the company, so a command cannot
// be added without saying which right it takes.

#include <functional>
#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "cli/argreader.h"
#include "shell/cliprompter.h"
#include "shell/sessioncontext.h"

namespace cli {

constexpr int kExitOk = 0;
constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

struct GlobalOptions {
    QString config;   // engine configuration file (also exported as LEDGORA_ENGINE_CONFIG)
    QString company;  // --company ID
    QString user;     // --user ID
    QString password; // --password PW (else $LEDGORA_PASSWORD, else asked)
    bool passwordGiven = false;
    std::optional<shell::Answer> answer; // --yes / --no
};

// The right a command needs. Most name the side-bar entry whose window does the same work
// (or shows the same thing); the sign-in then runs the dispatcher's check for that entry and
// a user without the entry's flag gets the entry's refusal text, exactly as for a click.
class Needs {
public:
    enum class Kind {
        Entry,      // the dispatcher's check of `entry()`
        SystemUser, // a system user (使用區分 "1"): work on the whole company
        NoSignIn,   // works without signing in to a company (tools, archive reading)
    };
    static constexpr Needs entry(int number) { return Needs(Kind::Entry, number); }
    static constexpr Needs systemUser() { return Needs(Kind::SystemUser, -1); }
    static constexpr Needs noSignIn() { return Needs(Kind::NoSignIn, -1); }

    constexpr Kind kind() const { return m_kind; }
    constexpr int entryNumber() const { return m_entry; }

private:
    constexpr Needs(Kind kind, int entry) : m_kind(kind), m_entry(entry) {}
    Kind m_kind;
    int m_entry;
};

// The side-bar entries whose windows the commands stand for.
namespace entry {
constexpr int kCompanySettings = 0;
constexpr int kParameters = 1;
constexpr int kDepartments = 2;
constexpr int kProjects = 3;
constexpr int kPassword = 4;
constexpr int kUsers = 5;
constexpr int kAccounts = 6;
constexpr int kBudgets = 7;
constexpr int kVouchers = 8;
constexpr int kClosing = 9;
constexpr int kPeriodLock = 10;
constexpr int kJournal = 11;
constexpr int kLedger = 12;
constexpr int kVoucherPrints = 13;
constexpr int kOffsetBalances = 14;
constexpr int kDayList = 15;
constexpr int kTrialBalance = 16;
constexpr int kAccountList = 17;
constexpr int kIncome = 18;
constexpr int kBalanceSheet = 19;
constexpr int kDepartmentIncome = 20;
constexpr int kProjectIncome = 21;
constexpr int kDashboard = 51;
constexpr int kBackup = 23;
constexpr int kRestore = 26;
constexpr int kDeletion = 30;
constexpr int kCashBook = 35;
constexpr int kBudgetReport = 41;
} // namespace entry

struct Command;

struct Invocation {
    const Command* command = nullptr;
    GlobalOptions global;
    QStringList args; // the arguments after the command name
    shell::SessionContext& session;
    shell::CliPrompter& prompter;
};

struct Command {
    QString name;     // one or more words: "company list"
    QString synopsis; // the rest of the usage line
    QString summary;  // one line for --help
    std::function<int(Invocation&)> run;
    Needs needs; // no default: every registration says it
};

class CommandRegistry {
public:
    static CommandRegistry& instance();
    void add(Command command) { m_commands.push_back(std::move(command)); }
    // The command whose words begin `args` (longest match), and how many words it took.
    const Command* find(const QStringList& args, int* wordsTaken) const;
    const std::vector<Command>& commands() const { return m_commands; }

private:
    std::vector<Command> m_commands;
};

struct Registrar {
    explicit Registrar(Command command) { CommandRegistry::instance().add(std::move(command)); }
};

// Prints "ledgora-cli: TEXT" and the command's usage line on standard error; returns 2.
int usageError(const Invocation& inv, const QString& text);
// Prints one line on standard output.
void printLine(const QString& text);

} // namespace cli
