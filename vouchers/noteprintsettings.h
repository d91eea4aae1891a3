#pragma once
// noteprintsettings.h: the per-user settings of the voucher print windows, kept in the
// registry layer (platform/registry.h, the current user's root) under
//   Software\Ledgora\Ledgora\frmNoteP     (the single voucher window)
//   Software\Ledgora\Ledgora\frmNoteBook  (the batch window)
// Values: Digit (integer, 0), MarginTop (6), MarginBottom (10), MarginLeft (6.35),
// MarginRight (6.35), PaperHeight2 (139.5), floats in millimetres.
// Invariants:
//   (1) load() writes every missing value with its default before it reads, so the key
//       always holds all six afterwards.
//   (2) When the key cannot be opened or written, load() gives nullopt and writes nothing;
//       the window then keeps its design values.
//   (3) save() writes only values whose text converts (an integer for Digit, a number of at
//       least 0 for the others); a text that does not keeps the stored value.
// The paper choice and 直接套印 are not kept: each window starts with 中一刀 and without it.

#include <optional>

#include <QString>

#include "core/result.h"
#include "vouchers/notelayouts.h"

namespace platform {
class Registry;
}

namespace vouchers {

struct NotePrintSettings {
    int Digit = 0;
    double MarginTop = 6;
    double MarginBottom = 10;
    double MarginLeft = 6.35;
    double MarginRight = 6.35;
    double PaperHeight2 = 139.5;
};

// The six values as the edits show them (floats in their shortest form: "6.35", "10").
struct NotePrintSettingsTexts {
    QString Digit, MarginTop, MarginBottom, MarginLeft, MarginRight, PaperHeight2;
};

QString notePrintSettingsKey(NoteWindow window);
// A float in its shortest form ("6.35", "139.5", "6").
QString shortestNumber(double value);
NotePrintSettingsTexts settingsTexts(const NotePrintSettings& settings);

std::optional<NotePrintSettings> loadNotePrintSettings(platform::Registry& registry,
                                                       NoteWindow window);
core::Status saveNotePrintSettings(platform::Registry& registry, NoteWindow window,
                                   const NotePrintSettingsTexts& texts);

} // namespace vouchers
