/*
 * Checks the Big5 helpers: counting a text's Big5 bytes with an unchecked and a checked variant,
 * cutting a text to a byte budget without splitting a two-byte character, and converting both ways
 * while refusing text that Big5 cannot encode.
 */
#include "platform/big5.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Big5, MeasuresBytes) {
    EXPECT_EQ(big5Length(QStringLiteral("借")), 2);
    // Each Han character counts two bytes and each ASCII letter one: 2 + 2 + 3 = 7.
    EXPECT_EQ(big5Length(QStringLiteral("借貸abc")), 7);
    EXPECT_EQ(big5Length(QString()), 0);
    EXPECT_EQ(*big5LengthChecked(QStringLiteral("現金")), 4);
}

TEST(Big5, CutsWithoutSplittingACharacter) {
    const QString fifteen = QStringLiteral("一二三四五六七八九十甲乙丙丁戊");
    ASSERT_EQ(big5Length(fifteen), 30);
    EXPECT_EQ(big5Cut(fifteen, 24).size(), 12);
    // A budget of 23 holds eleven whole two-byte characters (22 bytes); the twelfth would need 24,
    // so it is left out rather than cut in half.
    EXPECT_EQ(big5Cut(fifteen, 23).size(), 11);
    // "ab" uses 2 bytes and 借 would bring the total to 4, over the budget of 3, so the character
    // is dropped whole.
    EXPECT_EQ(big5Cut(QStringLiteral("ab借c"), 3), QStringLiteral("ab"));
    EXPECT_EQ(big5Cut(QStringLiteral("ab借c"), 4), QStringLiteral("ab借"));
    EXPECT_EQ(big5Cut(QStringLiteral("abc"), 0), QString());
}

TEST(Big5, ConvertsBothWaysAndRefusesWhatItCannotHold) {
    const auto bytes = toBig5(QStringLiteral("會計a"));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 5);
    const auto back = fromBig5(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, QStringLiteral("會計a"));

    const QString emoji = QString::fromUtf8("帳\xF0\x9F\x98\x80");
    const auto refused = toBig5(emoji);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, core::ErrorCode::NotBig5);
    EXPECT_FALSE(big5LengthChecked(emoji));
    // The checked length fails on the emoji while the unchecked one still returns a count, 4 here.
    EXPECT_EQ(big5Length(emoji), 4);
    EXPECT_FALSE(fromBig5(QByteArray("\xFF\xFF", 2)));
}
