// fontroles.cpp: face roles to fonts sized in tenths of a point.
// Invariants: those of fontroles.h. The table of face names to installed families is the
// platform layer's (platform/fonts.h).

#include "report/fontroles.h"

#include <algorithm>
#include <cmath>

#include <QHash>
#include <QStringList>

#include "platform/fonts.h"

namespace report {
namespace {

// The installed family of the face first, its other candidates after it as fallbacks for
// characters the first design lacks (platform/fonts.h invariant 1).
QStringList familiesFor(FaceRole role) {
    static QHash<int, QStringList> cache;
    const auto found = cache.constFind(static_cast<int>(role));
    if (found != cache.constEnd())
        return *found;
    const QString face = faceName(role);
    QStringList families{platform::fontFamilyFor(face)};
    for (const QString& family : platform::candidateFamilies(face))
        if (!families.contains(family))
            families << family;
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
