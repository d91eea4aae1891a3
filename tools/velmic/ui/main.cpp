// main.cpp: entry of the department renumbering program `Velmic`. Options: --help, --version.
// Exit codes as ledgora-cli: 0 the window was closed, 2 usage.

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "shell/appinfo.h"
#include "shell/ui/interfacelanguage.h"
#include "shell/ui/qtprompter.h"
#include "shell/ui/serverpasswordprompt.h"
#include "shell/ui/tooloptions.h"
#include "tools/velmic/ui/tfrmchgdepart.h"

namespace {

const QString kHelp = QStringLiteral(
    "Brings the departments of company AC001 to the convention that department 000 is the\n"
    "whole company (全公司) and every account is department-managed (engine configuration:\n"
    "$LEDGORA_ENGINE_CONFIG). Cases:\n"
    "  1  the whole company is 000\n"
    "  2  the whole company has another code: it becomes 000\n"
    "  3  no whole company but a department 000: 000 moves to a new code, the whole company\n"
    "     000 is added\n"
    "  4  neither: the whole company 000 is added\n"
    "Each case also gives rows without a department the code 000, in one transaction.\n"
    "The same from a script: ledgora-cli departments --case N [--code C].\n"
    "Exit codes: 0 done, 2 usage.");

} // namespace

// Options are handled before QApplication exists; when handleToolOptions yields an exit code
// (help, version or a usage error) the program ends with it and no window is built.
int main(int argc, char** argv) {
    if (const auto code = shell::handleToolOptions(argc, argv, QStringLiteral("Velmic"), kHelp))
        return *code;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmic"));
    shell::setUpInterfaceLanguage(app); // the standard buttons in Chinese too
    QApplication::setApplicationVersion(shell::applicationVersion());

    // Set before any company is opened, so a company kept on a server asks for its password in a
    // dialog rather than on a console.
    shell::askServerPasswordsInADialog(); // a company on a server
    // The prompter is built before the window because the window and its cases keep a reference to
    // it for every error and question.
    shell::QtPrompter prompter;
    velmic::Tfrmchgdepart window(prompter);
    prompter.setParent(&window);
    // With no primary screen the window keeps its default position; otherwise its centre is placed
    // on the centre of the screen's available area.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
