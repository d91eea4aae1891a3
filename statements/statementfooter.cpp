// statementfooter.cpp: the signature footer of the statements (statementfooter.h).

#include "statements/statementfooter.h"

namespace statements {

report::Band signatureFooter(const report::SignatureBlock& block, const QString& userName,
                             double widthMm, double fontPoints) {
    report::Band band;
    band.height = 10;
    const report::FontSpec font{report::FaceRole::Ming, fontPoints, false};
    // The width is split into five equal slots. For widthMm 200 the step is 40, captions start at
    // x 0, 40, …, 160 and are 14 mm wide, and each name starts 14 mm later and is 40 − 14 − 1 = 25
    // mm wide.
    const double step = widthMm / 5;
    constexpr double kCaptionMm = 14;
    for (int i = 0; i < 5; ++i) {
        const double x = step * i;
        // Only the first four names come from the block and the fifth slot shows userName, so
        // names is read at indices 0 to 3 and captions at 0 to 4.
        const QString name = i < 4 ? block.names[i] : userName;
        band.items << report::label(block.captions[i] + QStringLiteral("："), x, 3, kCaptionMm,
                                    report::kLeft, font)
                   << report::label(name, x + kCaptionMm, 3, step - kCaptionMm - 1, report::kLeft,
                                    font);
    }
    return band;
}

} // namespace statements
