// noteprintsettings.cpp: the per-user print settings of the voucher print windows in the
// registry layer.
// Invariants: those of noteprintsettings.h; (4) a stored value of the wrong kind reads as
// its default and is left as it is.

#include "vouchers/noteprintsettings.h"

#include "platform/registry.h"
#include "vouchers/noteprint.h"

namespace vouchers {

namespace {

// Value name of the one integer setting; it is handled apart from the five floats in kFloats.
const QString kDigit = QStringLiteral("Digit");

// The five float values, in the order of NotePrintSettings.
struct FloatValue {
    const char* name;
    // Pointers to members let one loop read and write the same field of NotePrintSettings and of
    // NotePrintSettingsTexts.
    double NotePrintSettings::*member;
    QString NotePrintSettingsTexts::*text;
};

// The registry value name comes first in each entry; settingsTexts, load and save all walk this
// table in the same order.
constexpr FloatValue kFloats[] = {
    {"MarginTop", &NotePrintSettings::MarginTop, &NotePrintSettingsTexts::MarginTop},
    {"MarginBottom", &NotePrintSettings::MarginBottom, &NotePrintSettingsTexts::MarginBottom},
    {"MarginLeft", &NotePrintSettings::MarginLeft, &NotePrintSettingsTexts::MarginLeft},
    {"MarginRight", &NotePrintSettings::MarginRight, &NotePrintSettingsTexts::MarginRight},
    {"PaperHeight2", &NotePrintSettings::PaperHeight2, &NotePrintSettingsTexts::PaperHeight2},
};

} // namespace

QString notePrintSettingsKey(NoteWindow window) {
    // Only NoteWindow::Single maps to frmNoteP; every other window value maps to frmNoteBook.
    return window == NoteWindow::Single ? QStringLiteral("Software\\Ledgora\\Ledgora\\frmNoteP")
                                        : QStringLiteral("Software\\Ledgora\\Ledgora\\frmNoteBook");
}

QString shortestNumber(double value) {
    // 'g' with 15 significant digits drops trailing zeros, so 10 gives "10" and 6.35 gives "6.35".
    return QString::number(value, 'g', 15);
}

NotePrintSettingsTexts settingsTexts(const NotePrintSettings& settings) {
    NotePrintSettingsTexts texts;
    texts.Digit = QString::number(settings.Digit);
    for (const FloatValue& v : kFloats)
        texts.*v.text = shortestNumber(settings.*v.member);
    return texts;
}

std::optional<NotePrintSettings> loadNotePrintSettings(platform::Registry& registry,
                                                       NoteWindow window) {
    const QString key = notePrintSettingsKey(window);
    // Without the key nothing is read or written, and the caller keeps its own values.
    if (!registry.createKey(key))
        return std::nullopt;
    const NotePrintSettings defaults;
    // A missing value is first written with its default; if that write fails, loading gives
    // nullopt.
    if (!registry.valueExists(key, kDigit) && !registry.writeInteger(key, kDigit, defaults.Digit))
        return std::nullopt;
    for (const FloatValue& v : kFloats) {
        const QString name = QString::fromLatin1(v.name);
        if (!registry.valueExists(key, name) && !registry.writeFloat(key, name, defaults.*v.member))
            return std::nullopt;
    }
    // Reading starts again from defaults, so a value that does not read as its kind keeps its
    // default.
    NotePrintSettings settings;
    if (const auto digit = registry.readInteger(key, kDigit))
        settings.Digit = *digit;
    for (const FloatValue& v : kFloats)
        if (const auto value = registry.readFloat(key, QString::fromLatin1(v.name)))
            settings.*v.member = *value;
    return settings;
}

core::Status saveNotePrintSettings(platform::Registry& registry, NoteWindow window,
                                   const NotePrintSettingsTexts& texts) {
    const QString key = notePrintSettingsKey(window);
    bool ok = false;
    // The text is trimmed first: " 3 " stores 3, while "3.5" fails toInt and leaves the stored
    // Digit alone.
    const int digit = texts.Digit.trimmed().toInt(&ok);
    if (ok)
        if (core::Status written = registry.writeInteger(key, kDigit, digit); !written)
            return written;
    for (const FloatValue& v : kFloats)
        if (const std::optional<double> value = noteMillimetres(texts.*v.text))
            if (core::Status written =
                    registry.writeFloat(key, QString::fromLatin1(v.name), *value);
                !written)
                return written;
    return {};
}

} // namespace vouchers
