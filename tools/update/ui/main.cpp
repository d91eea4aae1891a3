// main.cpp: entry of the database update program `update`. Options: --help, --version.
// Exit codes as ledgora-cli: 0 the window was closed after no run or a complete one, 1 a run
// failed, 2 usage.

#include <cstdio>

#include <QApplication>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QScreen>

#include "shell/appinfo.h"
#include "shell/ui/qtprompter.h"
#include "tools/update/ui/tfrmchang.h"

namespace {

const QString kTitle = QStringLiteral("Ledgora資料庫更新");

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
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("update"));
    QApplication::setApplicationVersion(shell::applicationVersion());
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Adds the tables and fields that older company databases lack, for every company of the "
        "registry (engine configuration: $LEDGORA_ENGINE_CONFIG). Keep every program of the system "
        "closed while it runs.\nExit codes: 0 done, 1 the update failed, 2 usage."));
    parser.addHelpOption();
    parser.addVersionOption();
    if (!parser.parse(QApplication::arguments())) {
        std::fprintf(stderr, "update: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::printf("%s", qPrintable(parser.helpText()));
        return 0;
    }
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "update: no arguments expected\n");
        return 2;
    }

    TitledPrompter prompter;
    dbupdate::TfrmChang window(prompter);
    prompter.setParent(&window);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    const int code = app.exec();
    return code != 0 ? code : (window.failed() ? 1 : 0);
}
