#pragma once
// interfacelanguage.h: the language of the whole interface, set once at start-up before any
// window exists: the locale zh_TW (whatever LANG says), the application font from the font
// table's Ming face with its Traditional Chinese fallbacks, and Qt's own texts (OK, Yes, No,
// Cancel, file and print dialogs) from Qt's Traditional Chinese translations.
//
//   QApplication app(argc, argv);
//   shell::setUpInterfaceLanguage(app);
//
// Without the translations (a missing Debian package qt6-translations-l10n) Qt's own buttons
// stay in English; everything else still applies.

class QApplication;

namespace shell {

// Returns whether Qt's translations were found and installed.
bool setUpInterfaceLanguage(QApplication& app);

} // namespace shell
