// textfit_test.cpp: the byte-width font size rule and the shrink-to-fit box.

#include <gtest/gtest.h>

#include "report/textfit.h"
#include "tests/support/printing.h"

using namespace report;

namespace {

// Box width in mm, the text, the smallest and largest sizes, the size used for empty text, and the
// expected result.
struct SizeCase {
    double widthMm;
    const char* text;
    int min, max, empty;
    int expected;
};
void PrintTo(const SizeCase& c, std::ostream* os) {
    testing_support::printFields(os, c.widthMm, c.text, c.min, c.max, c.empty);
}

class AutoFontSize : public ::testing::TestWithParam<SizeCase> {};

} // namespace

// The size is the box's screen-pixel width times 1.4 over the trimmed text's byte count, with the
// fraction dropped, then clamped to [min, max]. Each Chinese character counts two bytes. Text that
// is empty after trimming gets the empty size.
TEST_P(AutoFontSize, FollowsWidthOverBytesTimesOnePointFour) {
    const SizeCase& c = GetParam();
    EXPECT_EQ(autoFontSize(c.widthMm, QString::fromUtf8(c.text), c.min, c.max, c.empty),
              c.expected);
}

// 20 mm = 76 screen pixels; 45.2 mm = 171; 51.6 mm = 195.
INSTANTIATE_TEST_SUITE_P(
    Report, AutoFontSize,
    ::testing::Values(SizeCase{20, "123456789012345678901234567890", 6, 10, 10, 6}, // 3 -> 6
                      SizeCase{20, "", 6, 10, 10, 10},                              // empty
                      SizeCase{20, "    ", 6, 12, 10, 10},                          // trimmed empty
                      SizeCase{20, "123456789012", 6, 10, 10, 8},                   // 8.86
                      SizeCase{20, "  AB  ", 6, 10, 10, 10},                        // 53 -> 10
                      SizeCase{45.2, "現金收入傳票的摘要文字很長很長", 6, 12, 10,
                               7},                                   // 30 bytes: 7.98
                      SizeCase{51.6, "會計科目名稱", 6, 12, 10, 12}, // 12 bytes: 22.75
                      SizeCase{51.6, "銷貨收入ABC", 6, 10, 10, 10}));

TEST(FitTextInBox, ShortTextTakesTheLargestSizeOnOneLine) {
    TextMeasurer m;
    // 9.26 mm is tall enough for one line at the largest size, 12.
    const QRectF box(10, 20, 40, 9.26);
    const auto items = fitTextInBox(m, box, QStringLiteral("  現收  "), 8, 12);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, PageItemKind::Box);
    // The box is filled white first, so text is drawn over a blank area.
    EXPECT_EQ(items[0].fillGray, 255); // painted white first
    EXPECT_EQ(items[0].rect, box);
    // Surrounding spaces are trimmed from the drawn text.
    EXPECT_EQ(items[1].text, QStringLiteral("現收"));
    EXPECT_EQ(items[1].font.pointSize, 12);
    EXPECT_EQ(items[1].font.face, FaceRole::Ming);
    EXPECT_EQ(items[1].align, Qt::AlignLeft | Qt::AlignVCenter);
}

TEST(FitTextInBox, MediumTextShrinksUntilItFits) {
    TextMeasurer m;
    const QString text = QStringLiteral("應付帳款明細科目名稱");
    const double at12 = m.widthMm({FaceRole::Ming, 12}, text);
    const double at9 = m.widthMm({FaceRole::Ming, 9}, text);
    // The box width lies halfway between the text's widths at 9 and 10 points. Only 9 and smaller
    // fit, so the search must step down from 12 to 9.
    const QRectF box(0, 0, (at9 + m.widthMm({FaceRole::Ming, 10}, text)) / 2, 9);
    ASSERT_LT(at9, box.width());
    ASSERT_GT(at12, box.width());
    const auto items = fitTextInBox(m, box, text, 8, 12);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].font.pointSize, 9);
}

TEST(FitTextInBox, LongTextWrapsAtTheSmallestSizeAndDropsOverflow) {
    TextMeasurer m;
    const FontSpec small{FaceRole::Ming, 8};
    const double lineHeight = m.lineHeightMm(small);
    // Two and a half line heights: the third line does not fit and is dropped.
    const QRectF box(0, 0, 27, lineHeight * 2.5); // two lines fit
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QChar(0x4E00 + i);            // 80 bytes of Chinese
    // The surrogate pair sits in the tail that does not fit.
    text += QString::fromUcs4(U"\U00020000"); // a surrogate pair at the end
    const auto items = fitTextInBox(m, box, text, 8, 12);
    ASSERT_EQ(items.size(), 3u); // the box and two lines; the rest is dropped
    // The two lines share the box height evenly. Each line is centred vertically within its half.
    const double pitch = box.height() / 2;
    QString shown;
    for (std::size_t i = 1; i < items.size(); ++i) {
        const PageItem& line = items[i];
        EXPECT_EQ(line.font.pointSize, 8);
        EXPECT_LE(m.widthMm(small, line.text), box.width() + 1e-9);
        EXPECT_NEAR(line.rect.top(), (i - 1) * pitch + (pitch - lineHeight) / 2, 1e-9);
        shown += line.text;
    }
    // The shown lines must be an unbroken prefix of the text, with nothing skipped or reordered.
    EXPECT_TRUE(text.startsWith(shown));
    EXPECT_LT(shown.size(), text.size());
    // A box lower than one line still shows one line.
    EXPECT_EQ(fitTextInBox(m, QRectF(0, 0, 27, lineHeight / 2), text, 8, 12).size(), 2u);
}
