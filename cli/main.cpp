// main.cpp: ledgora-cli, the headless front over the same services the windows use.
// Global options come first and hold for every command:
//   --config FILE  --company ID  --user ID  --password PW  --today yyyymmdd  --yes | --no
// Exit 0 on success, 1 when the system refuses (its message on standard error), 2 on a
// usage error. The last-resort catch lives here.

#include <cstdio>
#include <exception>

#include <QtGlobal>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QApplication>

#include "cli/command.h"
#include "cli/signin.h"
#include "db/outputtarget.h"
#include "shell/appinfo.h"

namespace {

void printHelp() {
    std::printf("%s\n\n", "usage: ledgora-cli [global options] COMMAND [arguments]");
    std::printf("%s\n", "global options:");
    std::printf("  %-22s %s\n", "--config FILE",
                "engine configuration (else $LEDGORA_ENGINE_CONFIG, else the default)");
    std::printf("  %-22s %s\n", "--company ID",
                "company to sign in to (else the first registered one)");
    std::printf("  %-22s %s\n", "--user ID", "user to sign in as");
    std::printf("  %-22s %s\n", "--password PW", "password (else $LEDGORA_PASSWORD, else asked)");
    std::printf("  %-22s %s\n", "--today yyyymmdd", "fixes today's date");
    std::printf("  %-22s %s\n", "--yes | --no",
                "answer to the system's questions (default: the safe choice)");
    std::printf("  %-22s %s\n", "--help, --version", "");
    std::printf("\n%s\n", "commands:");
    for (const cli::Command& c : cli::CommandRegistry::instance().commands())
        std::printf("  %s %s\n      %s\n", c.name.toUtf8().constData(),
                    c.synopsis.toUtf8().constData(), c.summary.toUtf8().constData());
}

// Every file option of every command meets the output-target rule before the command runs, so
// that a target it refuses exits 1 whatever the command makes of the name (an extension it does
// not know included); the writers check again when they write.
bool outputTargetsAllowed(const QStringList& args, shell::Prompter& prompter) {
    static const QStringList fileOptions{QStringLiteral("--out"), QStringLiteral("--pdf"),
                                         QStringLiteral("--png")};
    for (qsizetype i = 0; i + 1 < args.size(); ++i) {
        if (!fileOptions.contains(args.at(i)))
            continue;
        if (const core::Status allowed = db::checkOutputTarget(args.at(i + 1)); !allowed) {
            prompter.error(allowed.error().detail);
            return false;
        }
    }
    return true;
}

int run(int argc, char** argv) {
    // A GUI application object without a screen: reports need fonts and painters, and the
    // dashboard's charts are graphics widgets, which need the widget application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef Q_OS_UNIX
    // Without a desktop session there is no runtime directory; give Qt a private one so it
    // does not warn on every command.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime =
            QDir::tempPath() + QStringLiteral("/ledgora-runtime-") + QString::number(::getuid());
        if (QDir().mkpath(runtime)) {
            QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        }
    }
#endif
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Ledgora"));
    QCoreApplication::setApplicationVersion(shell::applicationVersion());

    QStringList args = QCoreApplication::arguments().mid(1);
    cli::GlobalOptions global;
    shell::SessionContext session;
    auto needValue = [&](const QString& opt) -> std::optional<QString> {
        if (args.size() < 2) {
            std::fprintf(stderr, "ledgora-cli: %s needs a value\n", opt.toUtf8().constData());
            return std::nullopt;
        }
        const QString v = args.at(1);
        args.remove(0, 2);
        return v;
    };
    while (!args.isEmpty() && args.front().startsWith(QStringLiteral("--"))) {
        const QString opt = args.front();
        if (opt == QStringLiteral("--help")) {
            printHelp();
            return cli::kExitOk;
        }
        if (opt == QStringLiteral("--version")) {
            std::printf("ledgora-cli %s\n", shell::applicationVersion().toUtf8().constData());
            return cli::kExitOk;
        }
        if (opt == QStringLiteral("--yes") || opt == QStringLiteral("--no")) {
            if (global.answer) {
                std::fprintf(stderr, "ledgora-cli: --yes and --no exclude each other\n");
                return cli::kExitUsage;
            }
            global.answer = opt == QStringLiteral("--yes") ? shell::Answer::Yes : shell::Answer::No;
            args.removeFirst();
            continue;
        }
        std::optional<QString> value;
        if (opt == QStringLiteral("--config") || opt == QStringLiteral("--company") ||
            opt == QStringLiteral("--user") || opt == QStringLiteral("--password") ||
            opt == QStringLiteral("--today")) {
            value = needValue(opt);
            if (!value)
                return cli::kExitUsage;
        } else {
            std::fprintf(stderr, "ledgora-cli: unknown option %s\n", opt.toUtf8().constData());
            return cli::kExitUsage;
        }
        if (opt == QStringLiteral("--config"))
            global.config = *value;
        else if (opt == QStringLiteral("--company"))
            global.company = *value;
        else if (opt == QStringLiteral("--user"))
            global.user = *value;
        else if (opt == QStringLiteral("--password")) {
            global.password = *value;
            global.passwordGiven = true;
        } else {
            const QDate day = QDate::fromString(*value, QStringLiteral("yyyyMMdd"));
            if (!day.isValid() || value->size() != 8) {
                std::fprintf(stderr, "ledgora-cli: --today wants a date yyyymmdd\n");
                return cli::kExitUsage;
            }
            session.clock.fix(day);
        }
    }
    if (!global.config.isEmpty())
        qputenv("LEDGORA_ENGINE_CONFIG", global.config.toLocal8Bit());
    if (args.isEmpty()) {
        printHelp();
        return cli::kExitUsage;
    }
    int taken = 0;
    const cli::Command* command = cli::CommandRegistry::instance().find(args, &taken);
    if (!command) {
        std::fprintf(stderr, "ledgora-cli: unknown command %s (see --help)\n",
                     args.front().toUtf8().constData());
        return cli::kExitUsage;
    }
    session.resetWorkDate();
    cli::askServerPasswordsOnTheTerminal();
    shell::CliPrompter prompter(global.answer);
    cli::Invocation inv{command, global, args.mid(taken), session, prompter};
    // A backup names its own refusal of a target, as its window does.
    if (command->name != QStringLiteral("backup") && !outputTargetsAllowed(inv.args, prompter))
        return cli::kExitRefused;
    return command->run(inv);
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ledgora-cli: %s\n", e.what());
        return 3;
    }
}
