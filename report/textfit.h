#pragma once
// textfit.h: text measurement for layout and the two text-sizing rules of printed output.
//
// autoFontSize: the size in points of a field from its width and its text's length in Big5
// bytes: trunc(width in screen pixels / bytes x 1.4), limited to [minSize, maxSize]; an
// empty (trimmed) text gets emptySize. A screen pixel is 1/96 inch, and the width counts in
// whole pixels. Example: 20 mm is 76 px; a 30-byte text gives trunc(76 / 30 x 1.4) = 3,
// limited to 6.
//
// fitTextInBox: the shrink-to-fit drawing of a text in a box (a white box, then the trimmed
// text in the Ming face): the largest size from maxSize down to minSize at which the whole
// text fits the width on one line, drawn at the left edge and centred vertically; when none
// fits, minSize, wrapped character by character into as many lines as the height holds
// (height / line height, at least one), each line centred in an equal share of the height;
// text past the last line is dropped. A character is never split (surrogate pairs stay
// whole).
// Invariants:
//   (1) Measurement is deterministic: it depends on the font files only, never on a screen
//       or printer (fontroles.h invariant 1).
//   (2) Widths and heights are in millimetres.
// Needs a QGuiApplication.

#include <vector>

#include <QFontMetricsF>
#include <QHash>
#include <QRectF>
#include <QStringView>

#include "report/document.h"

namespace report {

class TextMeasurer {
public:
    double widthMm(const FontSpec& font, QStringView text);
    double lineHeightMm(const FontSpec& font);
    double ascentMm(const FontSpec& font);

private:
    const QFontMetricsF& metrics(const FontSpec& font);
    QHash<quint32, QFontMetricsF> m_metrics;
};

// Screen pixels of a width in millimetres, rounded to whole pixels.
int screenPixels(double widthMm);

int autoFontSize(double widthMm, QStringView text, int minSize, int maxSize, int emptySize);

// The items that draw `text` in `box` by the shrink-to-fit rule: a white box, then one
// text item per line.
std::vector<PageItem> fitTextInBox(TextMeasurer& measurer, const QRectF& box, QStringView text,
                                   int minSize, int maxSize);

} // namespace report
