#pragma once
// argreader.h: how a ledgora-cli command reads its own arguments: options first ("--name
// VALUE" pairs and flags, in any order), then finish() checks what is left, so that every
// command reports a usage problem the same way.
//     cli::ArgReader args(inv.args);
//     const auto kind = args.take(QStringLiteral("--kind"));
//     const auto rest = args.finish(inv, 1);       // one positional argument
//     if (!rest) return cli::kExitUsage;           // the problem has been printed
// Registry and usage line: command.h.

#include <optional>

#include <QString>
#include <QStringList>

namespace cli {

struct Invocation;

class ArgReader {
public:
    // finish() takes any number of positional arguments.
    static constexpr int kAnyCount = -1;

    explicit ArgReader(QStringList args) : m_args(std::move(args)) {}
    // Removes "--name VALUE" and returns VALUE; nullopt when absent. A "--name" without a
    // value is a problem that finish() reports.
    std::optional<QString> take(const QString& name);
    // Every VALUE of repeated "--name VALUE".
    QStringList takeAll(const QString& name);
    bool takeFlag(const QString& name);

    // The positional arguments once every option is taken: exactly `count` of them (any
    // number with kAnyCount). The first problem - an option without its value, an unknown
    // "--option", the command's own `problem` (empty: none), then a wrong count - is printed
    // as a usage error and nullopt comes back; the command then exits kExitUsage.
    std::optional<QStringList> finish(const Invocation& inv, int count = 0,
                                      const QString& problem = {});

private:
    QStringList m_args;
    QString m_error;
};

} // namespace cli
