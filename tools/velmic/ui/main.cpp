// main.cpp: entry of the department renumbering program `Velmic`. Options: --help, --version.
// Exit codes as ledgora-cli: 0 the window was closed, 2 usage.

#include <cstdio>

#include <QApplication>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QScreen>

#include "shell/appinfo.h"
#include "shell/ui/qtprompter.h"
#include "tools/velmic/ui/tfrmchgdepart.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmic"));
    QApplication::setApplicationVersion(shell::applicationVersion());
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Brings the departments of company AC001 to the convention that department "
                       "000 is the whole company "
                       "(全公司) and every account is department-managed (engine configuration: "
                       "$LEDGORA_ENGINE_CONFIG).\n"
                       "Cases: 1 the whole company is 000; 2 the whole company has another code "
                       "(it becomes 000); 3 no whole "
                       "company but a department 000 (000 moves to a new code, the whole company "
                       "000 is added); 4 neither (the "
                       "whole company 000 is added). Each case also gives rows without a "
                       "department the code 000.\n"
                       "The same from a script: ledgora-cli departments --case N [--code C].\n"
                       "Exit codes: 0 done, 2 usage."));
    parser.addHelpOption();
    parser.addVersionOption();
    if (!parser.parse(QApplication::arguments())) {
        std::fprintf(stderr, "Velmic: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::printf("%s", qPrintable(parser.helpText()));
        return 0;
    }
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "Velmic: no arguments expected\n");
        return 2;
    }

    shell::QtPrompter prompter;
    velmic::Tfrmchgdepart window(prompter);
    prompter.setParent(&window);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
