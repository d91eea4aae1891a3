#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include "tests/support/printing.h"

using namespace platform;

namespace {

const QString kMing = QStringLiteral("細明體");
const QString kKai = QStringLiteral("標楷體");

struct ChoiceCase {
    const char* face;
    QStringList installed;
    const char* expected;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    testing_support::printFields(os, c.face, c.installed);
}

class FontChoice : public ::testing::TestWithParam<ChoiceCase> {};

} // namespace

TEST_P(FontChoice, TakesTheFirstInstalledCandidate) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(fontFamilyFor(QString::fromUtf8(c.face), c.installed), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, FontChoice,
    ::testing::Values(
        ChoiceCase{
            "細明體", {"Noto Sans CJK TC", "AR PL UMing TW", "AR PL UKai TW"}, "AR PL UMing TW"},
        ChoiceCase{
            "標楷體", {"Noto Sans CJK TC", "AR PL UMing TW", "AR PL UKai TW"}, "AR PL UKai TW"},
        ChoiceCase{"細明體", {"Noto Sans CJK TC", "Noto Serif CJK TC"}, "Noto Serif CJK TC"},
        ChoiceCase{"標楷體", {"Noto Sans CJK TC"}, "Noto Sans CJK TC"},
        // Listed names compare without case and without the foundry the database appends.
        ChoiceCase{"細明體", {"ar pl uming tw"}, "AR PL UMing TW"},
        ChoiceCase{"標楷體", {"AR PL UKai TW [Arphic]"}, "AR PL UKai TW"},
        // Nothing installed: the first candidate, so Qt substitutes for the right design.
        ChoiceCase{"細明體", {}, "AR PL UMing TW"},
        // A face outside the table is a family name already.
        ChoiceCase{"DejaVu Sans", {"AR PL UMing TW"}, "DejaVu Sans"}));

TEST(Fonts, ReportsFacesWithoutAnyInstalledFamily) {
    EXPECT_EQ(missingFaces(QStringList{}), (QStringList{kMing, kKai}));
    EXPECT_EQ(missingFaces(QStringList{QStringLiteral("AR PL UMing TW")}), QStringList{kKai});
    EXPECT_TRUE(missingFaces(QStringList{QStringLiteral("Noto Sans CJK TC")}).isEmpty());
    // A family of the same name for another region does not stand in for the TW one.
    EXPECT_EQ(missingFaces(QStringList{QStringLiteral("AR PL UKai CN")}),
              (QStringList{kMing, kKai}));
}

// The installed fonts (scripts/setup-deps) give both faces their first choice.
TEST(Fonts, MapsToTheInstalledFaces) {
    EXPECT_TRUE(missingFaces().isEmpty()) << missingFaces().join(QLatin1Char(',')).toStdString();

    const QFont ming = fontFor(kMing, 10, true);
    EXPECT_EQ(ming.families().value(0), QStringLiteral("AR PL UMing TW"));
    EXPECT_EQ(ming.pointSize(), 10);
    EXPECT_TRUE(ming.bold());
    EXPECT_EQ(QFontInfo(ming).family(), QStringLiteral("AR PL UMing TW"));

    const QFont kai = fontFor(kKai, 24);
    EXPECT_EQ(QFontInfo(kai).family(), QStringLiteral("AR PL UKai TW"));
    EXPECT_FALSE(kai.bold());
    EXPECT_TRUE(kai.families().contains(QStringLiteral("Noto Sans CJK TC")));
}
