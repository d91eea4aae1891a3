// fonts.cpp: the face-name table and its look-up in the font database.
// Invariants (numbers as in fonts.h):
//   (1) Candidates are tried in table order; the first installed one wins.
//   (3) QFontDatabase is only asked when a QGuiApplication exists; asking without one is
//       undefined in Qt 6.
// Font files themselves are installed by scripts/setup-deps.

#include "platform/fonts.h"

#include <array>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>

namespace platform {
namespace {

struct FaceEntry {
    const char* face; // UTF-8
    std::array<const char*, 3> families;
};

// The Ming face is a serif design, so the serif fallback comes before the sans one; the Kai
// face has no packaged alternative closer than the serif design either.
constexpr std::array<FaceEntry, 2> kFaces{{
    {"細明體", {"AR PL UMing TW", "Noto Serif CJK TC", "Noto Sans CJK TC"}},
    {"標楷體", {"AR PL UKai TW", "Noto Serif CJK TC", "Noto Sans CJK TC"}},
}};

const FaceEntry* entryOf(const QString& faceName) {
    for (const FaceEntry& e : kFaces)
        if (faceName == QString::fromUtf8(e.face))
            return &e;
    return nullptr;
}

bool haveFontDatabase() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// The font database lists a family that several foundries provide as "Family [Foundry]".
QString plainFamily(const QString& listed) {
    const qsizetype bracket = listed.indexOf(QLatin1String(" ["));
    return bracket < 0 ? listed : listed.left(bracket);
}

bool isInstalled(const QString& family, const QStringList& installed) {
    for (const QString& listed : installed)
        if (plainFamily(listed).compare(family, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList installedFamilies() {
    return haveFontDatabase() ? QFontDatabase::families() : QStringList();
}

} // namespace

QStringList knownFaces() {
    QStringList faces;
    for (const FaceEntry& e : kFaces)
        faces << QString::fromUtf8(e.face);
    return faces;
}

QStringList candidateFamilies(const QString& faceName) {
    QStringList families;
    if (const FaceEntry* e = entryOf(faceName))
        for (const char* family : e->families)
            families << QString::fromLatin1(family);
    return families;
}

QString fontFamilyFor(const QString& faceName, const QStringList& installedFamilies) {
    const QStringList candidates = candidateFamilies(faceName);
    if (candidates.isEmpty())
        return faceName;
    for (const QString& family : candidates)
        if (isInstalled(family, installedFamilies))
            return family;
    return candidates.first();
}

QString fontFamilyFor(const QString& faceName) {
    return fontFamilyFor(faceName, installedFamilies());
}

QFont fontFor(const QString& faceName, int pointSize, bool bold) {
    const QString chosen = fontFamilyFor(faceName);
    QStringList families{chosen};
    for (const QString& family : candidateFamilies(faceName))
        if (family != chosen)
            families << family;
    return QFont(families, pointSize, bold ? QFont::Bold : QFont::Normal);
}

QStringList missingFaces(const QStringList& installedFamilies) {
    QStringList missing;
    for (const QString& face : knownFaces()) {
        bool found = false;
        for (const QString& family : candidateFamilies(face))
            found = found || isInstalled(family, installedFamilies);
        if (!found)
            missing << face;
    }
    return missing;
}

QStringList missingFaces() {
    return missingFaces(installedFamilies());
}

} // namespace platform
