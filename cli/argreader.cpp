// argreader.cpp: reading a command's options and positional arguments (argreader.h).
// Invariant: a problem with the arguments is reported before anything is signed in or read,
// so a usage error (exit 2) never leaves a trace in a company.

#include "cli/argreader.h"

#include "cli/command.h"

namespace cli {

std::optional<QString> ArgReader::take(const QString& name) {
    const qsizetype i = m_args.indexOf(name);
    if (i < 0)
        return std::nullopt;
    if (i + 1 >= m_args.size()) {
        if (m_error.isEmpty())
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
    while (auto v = take(name))
        values << *v;
    return values;
}

bool ArgReader::takeFlag(const QString& name) {
    const qsizetype i = m_args.indexOf(name);
    if (i < 0)
        return false;
    m_args.removeAt(i);
    return true;
}

std::optional<QStringList> ArgReader::finish(const Invocation& inv, int count,
                                             const QString& problem) {
    QString error = m_error;
    for (const QString& a : m_args)
        if (error.isEmpty() && a.startsWith(QStringLiteral("--")))
            error = QStringLiteral("unknown option ") + a;
    if (error.isEmpty())
        error = problem;
    if (error.isEmpty() && count != kAnyCount && m_args.size() != count)
        error =
            m_args.size() > count
                ? QStringLiteral("unexpected ") + m_args.at(count)
                : QStringLiteral("expected %1 argument(s), got %2").arg(count).arg(m_args.size());
    if (!error.isEmpty()) {
        usageError(inv, error);
        return std::nullopt;
    }
    return m_args;
}

} // namespace cli
