// command.cpp: the command registry and argument helpers of ledgora-cli.

#include "cli/command.h"

#include <cstdio>

namespace cli {

CommandRegistry& CommandRegistry::instance() {
    static CommandRegistry registry;
    return registry;
}

const Command* CommandRegistry::find(const QStringList& args, int* wordsTaken) const {
    const Command* best = nullptr;
    int bestWords = 0;
    for (const Command& c : m_commands) {
        const QStringList words = c.name.split(u' ');
        if (words.size() > args.size() || words.size() <= bestWords) continue;
        bool match = true;
        for (int i = 0; i < words.size() && match; ++i) match = words[i] == args[i];
        if (match) {
            best = &c;
            bestWords = static_cast<int>(words.size());
        }
    }
    if (wordsTaken) *wordsTaken = bestWords;
    return best;
}

int usageError(const Invocation& inv, const QString& text) {
    std::fprintf(stderr, "ledgora-cli: %s\n", text.toUtf8().constData());
    if (inv.command)
        std::fprintf(stderr, "usage: ledgora-cli [global options] %s %s\n",
                     inv.command->name.toUtf8().constData(),
                     inv.command->synopsis.toUtf8().constData());
    std::fflush(stderr);
    return kExitUsage;
}

QString argumentsProblem(ArgReader& reader, const QString& error) {
    const QStringList rest = reader.rest();
    if (!error.isEmpty())
        return error;
    if (!reader.error().isEmpty())
        return reader.error();
    return rest.isEmpty() ? QString() : QStringLiteral("unexpected ") + rest.front();
}

void printLine(const QString& text) {
    std::fprintf(stdout, "%s\n", text.toUtf8().constData());
}

std::optional<QString> ArgReader::take(const QString& name) {
    const qsizetype i = m_args.indexOf(name);
    if (i < 0) return std::nullopt;
    if (i + 1 >= m_args.size()) {
        m_error = name + QStringLiteral(" needs a value");
        m_args.removeAt(i);
        return std::nullopt;
    }
    const QString value = m_args.at(i + 1);
    m_args.remove(i, 2);
    return value;
}

QStringList ArgReader::takeAll(const QString& name) {
    QStringList values;
    while (auto v = take(name)) values << *v;
    return values;
}

bool ArgReader::takeFlag(const QString& name) {
    const qsizetype i = m_args.indexOf(name);
    if (i < 0) return false;
    m_args.removeAt(i);
    return true;
}

QStringList ArgReader::rest() {
    for (const QString& a : m_args)
        if (a.startsWith(QStringLiteral("--")) && m_error.isEmpty())
            m_error = QStringLiteral("unknown option ") + a;
    return m_args;
}

} // namespace cli
