/*
 * Tests three small helpers. ConfirmYes is true only for Yes. ToHexDigits writes uppercase hex,
 * padded with zeros to the given minimum width and never cut when longer; zero gives "0" even with
 * width 0. HexToDottedAddress reads each pair of hex digits as one decimal byte, joined with dots
 * and in either letter case, so "C0A800" gives 192.168.0. An odd length or any non-hex character,
 * including a sign or a space, yields an empty string.
 */
#include "shell/commonroutines.h"

#include <gtest/gtest.h>

#include "tests/support/scriptedprompter.h"

using shell::Answer;

namespace {

TEST(ConfirmYes, IsTrueOnlyForYes) {
    const QString question = QStringLiteral("確定刪除此筆記錄?");
    for (const auto& [answer, expected] :
         {std::pair{Answer::Yes, true}, {Answer::No, false}, {Answer::Cancel, false}}) {
        testing_support::ScriptedPrompter prompter;
        prompter.expectQuestion(question, answer);
        EXPECT_EQ(shell::ConfirmYes(prompter, question), expected);
    }
}

TEST(HexDigits, PadToTheMinimumAndReadDottedAddresses) {
    EXPECT_EQ(shell::ToHexDigits(0xC0A8, 6), QStringLiteral("00C0A8"));
    EXPECT_EQ(shell::ToHexDigits(0xABCDEF, 2), QStringLiteral("ABCDEF"));
    EXPECT_EQ(shell::ToHexDigits(0, 0), QStringLiteral("0"));
    EXPECT_EQ(shell::ToHexDigits(0xFFFFFFFFFFFFFFFFull, 1), QStringLiteral("FFFFFFFFFFFFFFFF"));

    struct Case {
        const char* hex;
        const char* address;
    } cases[] = {{"C0A80001", "192.168.0.1"},
                 {"c0a80001", "192.168.0.1"},
                 {"7F", "127"},
                 {"", ""},
                 {"C0A800", "192.168.0"},
                 {"C0A8001", ""},
                 {"C0G80001", ""},
                 {"+1020304", ""},
                 {" 1020304", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(shell::HexToDottedAddress(QLatin1String(c.hex)), QLatin1String(c.address))
            << c.hex;
}

} // namespace
