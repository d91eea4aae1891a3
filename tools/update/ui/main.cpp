// main.cpp: entry of the database update program `update`. Options: --help, --version.
// Exit codes as ledgora-cli: 0 the window was closed after no run or a complete one, 1 a run
// failed, 2 usage.

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "shell/appinfo.h"
#include "shell/ui/interfacelanguage.h"
#include "shell/ui/qtprompter.h"
#include "shell/ui/serverpasswordprompt.h"
#include "shell/ui/tooloptions.h"
#include "tools/update/ui/tfrmchang.h"

namespace {

const QString kTitle = QStringLiteral("Ledgora資料庫更新");
const QString kHelp = QStringLiteral(
    "Adds the tables and fields that older company databases lack, for every company of the\n"
    "registry (engine configuration: $LEDGORA_ENGINE_CONFIG). Keep every program of the system\n"
    "closed while it runs. The same from a script: ledgora-cli update-databases.\n"
    "Exit codes: 0 done, 1 the update failed, 2 usage.");

// Message boxes under this program's title.
class TitledPrompter : public shell::QtPrompter {
public:
    using QtPrompter::QtPrompter;
    void show(shell::MessageKind kind, const QString& text, const QString& caption) override {
        QtPrompter::show(kind, text, caption.isEmpty() ? kTitle : caption);
    }
    shell::Answer ask(const QString& text, shell::Buttons buttons, shell::Answer defaultAnswer,
                      const QString& caption) override {
        return QtPrompter::ask(text, buttons, defaultAnswer, caption.isEmpty() ? kTitle : caption);
    }
};

} // namespace

int main(int argc, char** argv) {
    if (const auto code = shell::handleToolOptions(argc, argv, QStringLiteral("update"), kHelp))
        return *code;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("update"));
    shell::setUpInterfaceLanguage(app); // the standard buttons in Chinese too
    QApplication::setApplicationVersion(shell::applicationVersion());

    shell::askServerPasswordsInADialog(); // a company on a server
    TitledPrompter prompter;
    dbupdate::TfrmChang window(prompter);
    prompter.setParent(&window);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    const int code = app.exec();
    return code != 0 ? code : (window.failed() ? 1 : 0);
}
