// fontroles.cpp: face roles to fonts sized in tenths of a point.
// Invariants: those of fontroles.h. The table of face names to installed families is the
// platform layer's; until it is available this file keeps the same candidates.

#include "report/fontroles.h"

#include <cmath>

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace report {
namespace {

QStringList candidates(FaceRole role) {
    if (role == FaceRole::Kai)
        return {QStringLiteral("AR PL UKai TW"), QStringLiteral("AR PL UKai HK"),
                QStringLiteral("Noto Serif CJK TC"), QStringLiteral("Noto Sans CJK TC")};
    return {QStringLiteral("AR PL UMing TW"), QStringLiteral("AR PL UMing HK"),
            QStringLiteral("Noto Serif CJK TC"), QStringLiteral("Noto Sans CJK TC")};
}

// Installed candidates first, in table order; the rest after them as further fallbacks.
QStringList familiesFor(FaceRole role) {
    static QHash<int, QStringList> cache;
    const auto found = cache.constFind(static_cast<int>(role));
    if (found != cache.constEnd()) return *found;
    QStringList installed, missing;
    for (const QString& family : candidates(role))
        (QFontDatabase::hasFamily(family) ? installed : missing) << family;
    const QStringList families = installed + missing;
    cache.insert(static_cast<int>(role), families);
    return families;
}

} // namespace

QString faceName(FaceRole role) {
    return role == FaceRole::Kai ? QStringLiteral("標楷體") : QStringLiteral("細明體");
}

QFont fontFor(const FontSpec& spec) {
    QFont font;
    font.setFamilies(familiesFor(spec.face));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(spec.pointSize * 10))));
    font.setBold(spec.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

} // namespace report
