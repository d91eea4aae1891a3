// bookreportparts.cpp: the inputs, messages and paper that the cash book, the daily summary and
// the trial balance share (contract in bookreportparts.h).

#include "books/bookreportparts.h"

#include "books/bookprintoptions.h"
#include "shell/amountformats.h"
#include "shell/prompter.h"

namespace books {

std::optional<int> checkBookDecimals(const QString& text, shell::Prompter& prompter) {
    if (const std::optional<int> decimals = decimalsFrom(text))
        return decimals;
    prompter.warning(QString::fromUtf16(kDecimalsMessage));
    return std::nullopt;
}

QString bookRunFormat(int decimals) {
    return shell::AmountFormatPattern(decimals + 1);
}

void warnNoData(shell::Prompter& prompter) {
    prompter.warning(QString::fromUtf16(kNoDataMessage), QString::fromUtf16(kNoDataCaption));
}

QString bookProgressCaption(int rows) {
    return QStringLiteral("資料處理中共") + QString::number(rows) + QStringLiteral("筆...");
}

report::PageSetup bookPage(const QString& paper, bool landscape) {
    struct Paper {
        const char* answer;
        double width, height, top, bottom;
    };
    static constexpr Paper kPapers[] = {
        {"A4", 210, 297, 6, 10},
        {"Letter", 216, 279, 0, 5},
        {"Mid", 215.9, 139, 0, 5},
    };
    report::PageSetup page;
    page.leftMm = page.rightMm = 6.35;
    page.paperWidthMm = 215.9;
    page.paperHeightMm = 279.4;
    page.topMm = page.bottomMm = 6.35;
    for (const Paper& p : kPapers) {
        if (paper != QLatin1String(p.answer))
            continue;
        page.paperWidthMm = p.width;
        page.paperHeightMm = p.height;
        page.topMm = p.top;
        page.bottomMm = p.bottom;
        // The middle size of the turned cash book is a strip 108 mm high across 297 mm.
        if (landscape && paper == QLatin1String("Mid")) {
            page.paperWidthMm = 108;
            page.paperHeightMm = 297;
        }
    }
    if (landscape)
        page.orientation = report::Orientation::Landscape;
    return page;
}

} // namespace books
