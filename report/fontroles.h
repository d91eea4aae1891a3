#pragma once
// fontroles.h: the fonts of printed output: a face role and a size in points become a QFont.
// Invariants:
//   (1) Fonts are sized in pixels of a fixed unit, 1/720 inch (a tenth of a point), never by
//       the device's resolution: measuring (textfit.h) and painting (pagepainter.h) use the
//       same font and so agree on every width, whatever the device.
//   (2) The Ming role maps to the face 細明體 and the Kai role to 標楷體 through the font table
//       of the platform layer; a family missing here falls back to the next candidate.
// Needs a QGuiApplication (font look-ups).

#include <QFont>
#include <QString>

#include "report/layout.h"

namespace report {

constexpr double kUnitsPerInch = 720.0; // font and painting unit: a tenth of a point
constexpr double kMmPerInch = 25.4;
constexpr double kUnitsPerMm = kUnitsPerInch / kMmPerInch;

// The system's face name of a role: "細明體" or "標楷體".
QString faceName(FaceRole role);
// The font of a spec, sized in units (invariant 1).
QFont fontFor(const FontSpec& spec);

} // namespace report
