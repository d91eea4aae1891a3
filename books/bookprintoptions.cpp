// bookprintoptions.cpp: decimals, amount pattern, paper and margins of the printed books
// (contract in bookprintoptions.h).

#include "books/bookprintoptions.h"

#include <cmath>

#include "shell/amountformats.h"

namespace books {

// The text is trimmed first, so " 2 " is accepted; "2.0" fails toInt and gives nullopt, like "3"
// or "-1".
std::optional<int> decimalsFrom(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 0 || n > 2)
        return std::nullopt;
    return n;
}

// Reads the text again as a 64-bit integer to tell a number that is too large from a bad one: "5"
// gives "2", while "-1", "abc" and a number beyond the qlonglong range (toLongLong fails) give
// "0".
std::optional<QString> correctedDecimals(const QString& text) {
    if (decimalsFrom(text))
        return std::nullopt;
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    return (ok && n > 2) ? QStringLiteral("2") : QStringLiteral("0");
}

// Any `decimals` of 0 or below leaves the pattern without a decimal point; 2 appends ".00".
QString bookAmountFormat(int decimals) {
    QString format = QStringLiteral("###,###,##0");
    if (decimals > 0)
        format += u'.' + QString(decimals, u'0');
    return format;
}

QString bookAmountText(core::Money amount, int decimals) {
    return shell::FormatAmountDigits(amount, decimals);
}

std::optional<double> marginFrom(const QString& text) {
    bool ok = false;
    const double mm = text.trimmed().toDouble(&ok);
    // The isfinite test rejects the infinite and NaN results that the `< 0` test alone would let
    // through.
    if (!ok || mm < 0 || !std::isfinite(mm))
        return std::nullopt;
    return mm;
}

// Sets paper sizes by choice, with Mid at 139.5, half of Letter's 279, and copies the four margins
// unchanged; the Excel choice returns before any margin is set.
std::optional<report::PageSetup> bookPage(report::PaperChoice paper, const BookMargins& margins) {
    report::PageSetup page;
    switch (paper) {
    case report::PaperChoice::A4:
        page.paperWidthMm = 210, page.paperHeightMm = 297;
        break;
    case report::PaperChoice::Letter:
        page.paperWidthMm = 216, page.paperHeightMm = 279;
        break;
    case report::PaperChoice::Mid:
        page.paperWidthMm = 216, page.paperHeightMm = 139.5;
        break;
    case report::PaperChoice::Excel:
        return std::nullopt;
    }
    page.topMm = margins.top;
    page.bottomMm = margins.bottom;
    page.leftMm = margins.left;
    page.rightMm = margins.right;
    return page;
}

} // namespace books
