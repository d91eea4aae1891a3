// textfit.cpp: measurement through the fonts of fontroles.h, the byte-width size rule and the
// shrink-to-fit box.
// Invariants: those of textfit.h. Big5 byte lengths come from platform/big5.h.

#include "report/textfit.h"

#include <algorithm>
#include <cmath>

#include "platform/big5.h"
#include "report/fontroles.h"

namespace report {

// --- Measurement ---

const QFontMetricsF& TextMeasurer::metrics(const FontSpec& font) {
    const quint32 key = static_cast<quint32>(std::lround(font.pointSize * 10)) << 2 |
                        (font.bold ? 2u : 0u) | (font.face == FaceRole::Kai ? 1u : 0u);
    auto it = m_metrics.find(key);
    if (it == m_metrics.end())
        it = m_metrics.insert(key, QFontMetricsF(fontFor(font)));
    return *it;
}

double TextMeasurer::widthMm(const FontSpec& font, QStringView text) {
    return metrics(font).horizontalAdvance(text.toString()) / kUnitsPerMm;
}

double TextMeasurer::lineHeightMm(const FontSpec& font) {
    return metrics(font).height() / kUnitsPerMm;
}

double TextMeasurer::ascentMm(const FontSpec& font) {
    return metrics(font).ascent() / kUnitsPerMm;
}

// --- Byte-width size rule ---

int screenPixels(double widthMm) {
    constexpr double kScreenDpi = 96.0;
    return static_cast<int>(std::lround(widthMm * kScreenDpi / kMmPerInch));
}

int autoFontSize(double widthMm, QStringView text, int minSize, int maxSize, int emptySize) {
    const int bytes = platform::big5Length(text.trimmed());
    if (bytes == 0)
        return emptySize;
    const int size = static_cast<int>(screenPixels(widthMm) / static_cast<double>(bytes) * 1.4);
    return std::clamp(size, minSize, maxSize);
}

// --- Shrink-to-fit box ---

namespace {

// Length of the character at `i` in UTF-16 units: a surrogate pair is one character.
qsizetype charLength(QStringView text, qsizetype i) {
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

// Splits `text` into lines no wider than `width`, a character at a time; a character wider
// than the whole line still takes a line of its own so that the split always advances.
QList<QStringView> wrapLines(TextMeasurer& m, const FontSpec& font, QStringView text,
                             double width) {
    QList<QStringView> lines;
    qsizetype start = 0;
    double used = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = charLength(text, i);
        const double w = m.widthMm(font, text.mid(i, n));
        if (used + w > width && i > start) {
            lines << text.mid(start, i - start);
            start = i;
            used = 0;
        }
        used += w;
        i += n;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

} // namespace

std::vector<PageItem> fitTextInBox(TextMeasurer& m, const QRectF& box, QStringView rawText,
                                   int minSize, int maxSize) {
    std::vector<PageItem> out;
    out.push_back(PageItem::boxItem(box, 0, 255));
    const QStringView text = rawText.trimmed();
    if (text.isEmpty())
        return out;
    const Qt::Alignment oneLine = Qt::AlignLeft | Qt::AlignVCenter;
    for (int size = maxSize; size >= minSize; --size) {
        const FontSpec font{FaceRole::Ming, static_cast<double>(size), false};
        if (m.widthMm(font, text) <= box.width()) {
            out.push_back(PageItem::textItem(box, text.toString(), font, oneLine));
            return out;
        }
    }
    const FontSpec font{FaceRole::Ming, static_cast<double>(minSize), false};
    const double lineHeight = m.lineHeightMm(font);
    const int lineCount = std::max(1, static_cast<int>(box.height() / lineHeight));
    const double pitch = box.height() / lineCount;
    const double topMargin = (pitch - lineHeight) / 2;
    const QList<QStringView> lines = wrapLines(m, font, text, box.width());
    for (int i = 0; i < lineCount && i < lines.size(); ++i) {
        const QRectF rect(box.left(), box.top() + i * pitch + topMargin, box.width(), lineHeight);
        out.push_back(PageItem::textItem(rect, lines[i].toString(), font, kLeft));
    }
    return out;
}

} // namespace report
