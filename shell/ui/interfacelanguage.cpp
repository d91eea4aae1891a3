// interfacelanguage.cpp: locale, application font and Qt's translations.
// Invariants:
//   (1) The font is asked for by family list, so a character missing from the Ming design is
//       drawn from the next family, and Han characters never fall to a Simplified design
//       chosen by the system's language.
//   (2) The translator belongs to the application and lives as long as it.

#include "shell/ui/interfacelanguage.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/fonts.h"

namespace shell {

namespace {

constexpr int kFontPointSize = 10;

} // namespace

bool setUpInterfaceLanguage(QApplication& app) {
    const QLocale taiwan(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::Taiwan);
    QLocale::setDefault(taiwan);

    QFont font = platform::fontFor(QStringLiteral("細明體"), kFontPointSize);
    QStringList families = font.families();
    // UMing draws a few characters of the captions in variant forms (啟 among them); the Noto
    // Ming face has the standard Taiwan forms, so the interface puts it first where installed.
    const QString notoMing = QStringLiteral("Noto Serif CJK TC");
    if (QFontDatabase::families().contains(notoMing)) {
        families.removeAll(notoMing);
        families.prepend(notoMing);
    }
    if (!families.contains(QStringLiteral("Noto Sans CJK TC")))
        families << QStringLiteral("Noto Sans CJK TC");
    font.setFamilies(families); // (1)
    QApplication::setFont(font);

    auto* qt = new QTranslator(&app); // (2)
    if (!qt->load(taiwan, QStringLiteral("qt"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    return QCoreApplication::installTranslator(qt);
}

} // namespace shell
