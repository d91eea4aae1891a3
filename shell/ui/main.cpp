// main.cpp: entry of the main program Ledgora. Holds the one last-resort catch.

#include <cstdio>
#include <exception>

#include <QApplication>

#include "shell/appinfo.h"
#include "shell/ui/tmainform.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ledgora"));
    QApplication::setApplicationDisplayName(shell::applicationTitle());
    QApplication::setApplicationVersion(QStringLiteral(LEDGORA_VERSION));
    try {
        shell::TMainForm window;
        window.showMaximized();
        return app.exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Ledgora: %s\n", e.what());
        return 3;
    }
}
