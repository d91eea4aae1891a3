// tooloptions.cpp: --help and --version of the maintenance programs (see tooloptions.h).

#include "shell/ui/tooloptions.h"

#include <cstdio>

#include <QCommandLineParser>
#include <QStringList>

#include "shell/appinfo.h"

namespace shell {

// Parses argv for -h/--help and --version only: help prints the usage line and description to
// stdout, version prints the program name and version, and both return 0. A parse failure or any
// positional argument prints to stderr and returns 2. Otherwise nullopt lets the caller go on.
// Help is checked first, so it wins when both are given.
std::optional<int> handleToolOptions(int argc, char** argv, const QString& program,
                                     const QString& description) {
    QStringList args;
    // argv[0] stays in the list, because parse() takes the first entry as the program name.
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Shows the version."));
    parser.addOption(help);
    parser.addOption(version);
    // An unknown option such as --foo makes parse() fail.
    if (!parser.parse(args)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(program), qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(help)) {
        std::printf("Usage: %s [--help] [--version]\n\n%s\n", qPrintable(program),
                    qPrintable(description));
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("%s %s\n", qPrintable(program), qPrintable(applicationVersion()));
        return 0;
    }
    // This comes after help and version, so "prog --help extra" still prints help and returns 0.
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "%s: no arguments expected\n", qPrintable(program));
        return 2;
    }
    return std::nullopt;
}

} // namespace shell
