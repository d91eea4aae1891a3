// command.cpp: the command registry of ledgora-cli and its usage and output lines.
// Arguments: argreader.cpp.

#include "cli/command.h"

#include <cstdio>

namespace cli {

CommandRegistry& CommandRegistry::instance() {
    // The registry is built on first use, so the static Registrars in the command files can add to
    // it whatever their initialization order.
    static CommandRegistry registry;
    return registry;
}

const Command* CommandRegistry::find(const QStringList& args, int* wordsTaken) const {
    const Command* best = nullptr;
    int bestWords = 0;
    for (const Command& c : m_commands) {
        const QStringList words = c.name.split(u' ');
        // Commands longer than the arguments are skipped, and so are those no longer than the best
        // match so far. For "voucher add X", "voucher add" (2 words) beats "voucher" (1 word); on
        // a tie the first one registered stays.
        if (words.size() > args.size() || words.size() <= bestWords)
            continue;
        bool match = true;
        for (int i = 0; i < words.size() && match; ++i)
            match = words[i] == args[i];
        if (match) {
            best = &c;
            bestWords = static_cast<int>(words.size());
        }
    }
    // When nothing matches, `*wordsTaken` is 0 and the result is null.
    if (wordsTaken)
        *wordsTaken = bestWords;
    return best;
}

int usageError(const Invocation& inv, const QString& text) {
    std::fprintf(stderr, "ledgora-cli: %s\n", text.toUtf8().constData());
    // The usage line is printed only once a command has been identified.
    if (inv.command)
        std::fprintf(stderr, "usage: ledgora-cli [global options] %s %s\n",
                     inv.command->name.toUtf8().constData(),
                     inv.command->synopsis.toUtf8().constData());
    std::fflush(stderr);
    return kExitUsage;
}

void printLine(const QString& text) {
    std::fprintf(stdout, "%s\n", text.toUtf8().constData());
}

} // namespace cli
