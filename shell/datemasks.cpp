// datemasks.cpp: edit masks of date boxes per display form, in the system's notation and as Qt
// input masks.
// Invariants:
//   (1) The system's masks are written once (kSystemMasks); the Qt masks are derived from them
//       by ToQtInputMask(), never spelled out a second time.
//   (2) A mask for Fdate outside 1..6 does not exist; ApplyDateMasks then changes nothing.
// Conversions of the digits themselves: displaydates.cpp.

#include "shell/datemasks.h"

#include <algorithm>
#include <array>

#include <QList>
#include <QStringList>

#include "shell/sessioncontext.h"

namespace shell {

namespace {

struct SystemMaskRow {
    const char* date;
    const char* month;
};

// Indexed by Fdate - 1.
constexpr std::array<SystemMaskRow, 6> kSystemMasks{{
    {"!999/99/99;0;_", "!999/99;0;_"},
    {"!99/99/999;0;_", "!99/999;0;_"},
    {"!99/99/999;0;_", "!99/999;0;_"},
    {"9999/99/99;0;_", "!9999/99;0;_"},
    {"99/99/9999;0;_", "99/9999;0;_"},
    {"99/99/9999;0;_", "99/9999;0;_"},
}};

bool isDigitPlace(QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('9');
}

} // namespace

std::optional<DateMasks> SystemDateMasks(int fdate) {
    if (fdate < 1 || fdate > static_cast<int>(kSystemMasks.size()))
        return std::nullopt;
    const SystemMaskRow& row = kSystemMasks[fdate - 1];
    return DateMasks{QString::fromLatin1(row.date), QString::fromLatin1(row.month)};
}

std::optional<DateMasks> QtDateMasks(int fdate) {
    const auto system = SystemDateMasks(fdate);
    if (!system)
        return std::nullopt;
    return DateMasks{ToQtInputMask(system->date), ToQtInputMask(system->month)};
}

QString ToQtInputMask(const QString& systemMask) {
    const QStringList fields = systemMask.split(QLatin1Char(';'));
    QString mask;
    for (const QChar c : fields.value(0)) {
        if (c == QLatin1Char('!'))
            continue;
        if (c == QLatin1Char('9'))
            mask += QLatin1Char('0');
        else if (c == QLatin1Char('0'))
            mask += QLatin1Char('9');
        else
            mask += c;
    }
    // The second field (keep literals or not) has no Qt counterpart; the third is the blank.
    const QString blank = fields.value(2);
    if (!blank.isEmpty())
        mask += QLatin1Char(';') + blank.left(1);
    return mask;
}

void ApplyDateMasks(SessionContext& ctx) {
    if (const auto masks = QtDateMasks(ctx.settings.Fdate)) {
        ctx.DateEditMask = masks->date;
        ctx.MonthEditMask = masks->month;
    }
}

QString FitDigitsToMask(const QString& digits, const QString& qtMask) {
    const int separator = qtMask.indexOf(QLatin1Char(';'));
    const QString places = separator < 0 ? qtMask : qtMask.left(separator);
    const QChar blank =
        separator >= 0 && separator + 1 < qtMask.size() ? qtMask[separator + 1] : QChar(u' ');

    // Parts are runs of digit places; the widest (first of equals) takes the padding.
    QList<int> partSizes;
    for (int i = 0; i < places.size(); ++i) {
        if (!isDigitPlace(places[i]))
            continue;
        if (i == 0 || !isDigitPlace(places[i - 1]))
            partSizes.append(0);
        ++partSizes.last();
    }
    int capacity = 0, widest = 0;
    for (int i = 0; i < partSizes.size(); ++i) {
        capacity += partSizes[i];
        if (partSizes[i] > partSizes[widest])
            widest = i;
    }
    const int missing = capacity - digits.size();
    const bool onlyDigits =
        std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
    if (!onlyDigits || partSizes.isEmpty() || missing < 0 || missing > partSizes[widest])
        return digits;

    // The places' contents in order: the digits, with the blanks in front of the widest part.
    int widestStart = 0;
    for (int i = 0; i < widest; ++i)
        widestStart += partSizes[i];
    const QString fill =
        digits.left(widestStart) + QString(missing, blank) + digits.mid(widestStart);
    QString text;
    int next = 0;
    for (const QChar c : places)
        text += isDigitPlace(c) ? fill[next++] : c;
    return text;
}

} // namespace shell
