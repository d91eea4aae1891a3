// main.cpp: the ledger rebuild program: one window over the registered companies.
// `reprocess --help` prints its use; exit 0 after the window closes, 2 for unknown options.

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>

#include "shell/ui/interfacelanguage.h"
#include "shell/ui/serverpasswordprompt.h"
#include "tools/reprocess/ui/tzfreprocess.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("reprocess"));
    shell::setUpInterfaceLanguage(app); // the standard buttons in Chinese too
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Ledgora 驗算: checks the vouchers of one company over a date range inside one "
        "accounting year and rebuilds its ledger entries and month totals from them.\n"
        "The company database is held for the whole run: close the company in the main "
        "program first. The same run without a window: ledgora-cli rebuild --from yyyymmdd "
        "--to yyyymmdd."));
    parser.addHelpOption();
    if (!parser.parse(app.arguments())) {
        fprintf(stderr, "reprocess: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (!parser.positionalArguments().isEmpty()) {
        fprintf(stderr, "reprocess: unexpected %s\n",
                qPrintable(parser.positionalArguments().front()));
        return 2;
    }
    shell::askServerPasswordsInADialog(); // a company on a server
    reprocess_ui::TzfReprocess window;
    window.loadCompanies();
    if (QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
