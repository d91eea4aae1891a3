#pragma once
// fonts.h: the font table. Layouts and windows name the system's face names ("細明體",
// "標楷體"); this table maps each to a family installed here.
// Invariants:
//   (1) A known face maps to the first of its candidate families that is installed, in
//       table order; when none is installed it maps to its first candidate, so the text
//       still asks for the right design and Qt substitutes what it can.
//   (2) A face name outside the table is used as a family name unchanged.
//   (3) Font look-ups need a QGuiApplication. Without one no family can be confirmed:
//       faces map to their first candidate and missingFaces() reports every face.
// The report engine and the windows call these; the families come from the Debian packages
// fonts-arphic-uming, fonts-arphic-ukai and fonts-noto-cjk (scripts/setup-deps).

#include <QFont>
#include <QString>
#include <QStringList>

namespace platform {

// The face names of the table, in table order.
QStringList knownFaces();
// Candidate families of a face, best first; empty for a face outside the table.
QStringList candidateFamilies(const QString& faceName);

// The installed family a face maps to (invariants 1 and 2).
QString fontFamilyFor(const QString& faceName);
// The same choice made against a given list of installed families (case-insensitive).
QString fontFamilyFor(const QString& faceName, const QStringList& installedFamilies);

// A font of the face at the size in points; bold or normal weight. Its family list holds
// the chosen family first and the other candidates after it, so a character missing from
// the first design is taken from the next.
QFont fontFor(const QString& faceName, int pointSize, bool bold = false);

// Faces of the table for which no candidate family is installed; empty when all is well.
QStringList missingFaces();
QStringList missingFaces(const QStringList& installedFamilies);

} // namespace platform
