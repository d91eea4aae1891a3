// testpage.cpp: the paper test page (contract in testpage.h).

#include "report/testpage.h"

namespace report {

Layout testPageLayout(const PageSetup& page) {
    Layout l;
    l.documentTitle = QStringLiteral("列印測試頁");
    l.page = page;
    const double width = page.printableWidthMm();
    const double height = page.printableHeightMm();
    Band& b = l.title;
    b.height = 40;
    // The frame spans the whole printable area from the band's origin, which is larger than the
    // band's 40 mm height.
    b.items << box(0, 0, width, height, 0.3);
    // Ticks fall every 10 mm and stop before the frame edge. Multiples of 50 get 5 mm ticks and a
    // number; the rest get 3 mm ticks. A 190 mm width gives ticks 10 to 180, numbered at 50, 100
    // and 150.
    for (int mm = 10; mm < width; mm += 10) {
        b.items << line(mm, 0, mm, mm % 50 == 0 ? 5 : 3, 0.2);
        if (mm % 50 == 0)
            b.items << label(QString::number(mm), mm - 5, 5, 10, kCentre, {FaceRole::Ming, 7});
    }
    for (int mm = 10; mm < height; mm += 10) {
        b.items << line(0, mm, mm % 50 == 0 ? 5 : 3, mm, 0.2);
        // Left-margin ticks follow the same rule. Their numbers sit right of the 5 mm tick, raised
        // 1.5 mm to line up with it.
        if (mm % 50 == 0)
            b.items << label(QString::number(mm), 6, mm - 1.5, 10, kLeft, {FaceRole::Ming, 7});
    }
    // Up to six significant digits with no trailing zeros, so 210 prints as "210" and 12.5 as
    // "12.5".
    const auto fmt = [](double v) { return QString::number(v, 'g', 6); };
    b.items << label(QStringLiteral("列印測試頁"), 0, 12, width, kCentre,
                     {FaceRole::Ming, 14, true})
            << label(QStringLiteral("紙張 %1 × %2 mm　邊界 上 %3 下 %4 左 %5 右 %6 mm")
                         .arg(fmt(page.pageWidthMm()), fmt(page.pageHeightMm()), fmt(page.topMm),
                              fmt(page.bottomMm), fmt(page.leftMm), fmt(page.rightMm)),
                     0, 20, width, kCentre)
            << label(QStringLiteral("細明體：會計科目 借方金額 貸方金額 1,234,567.89"), 20, 27, 0)
            << label(QStringLiteral("標楷體：核准 出納 會計 登帳 製單"), 20, 33, 0, kLeft,
                     {FaceRole::Kai, 10});
    Item printed = systemVariable(Variable::PrintDate, 20, 12, 60);
    // The print-date item's text is replaced by a caption holding %1 in place of the date.
    printed.text = QStringLiteral("製表日期：%1");
    b.items << printed;
    return l;
}

} // namespace report
