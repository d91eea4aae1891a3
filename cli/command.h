#pragma once
// command.h: how ledgora-cli finds its commands. Each command file registers its commands
// with a static Registrar; main() parses the global options, picks the longest registered
// command name that the arguments begin with ("voucher add", "company list") and runs it.
// A command never has logic of its own: it calls what the windows call.
// Exit codes: 0 success, 1 the system refused (its message is on standard error), 2 usage.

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
