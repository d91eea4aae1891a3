/*
 * Checks the scripted prompter used by the other shell tests, and the command-line prompter. The
 * scripted one answers questions from its script, records what it shows, and raises a nonfatal
 * failure for an unexpected message or question, or for an expected message that never came. The
 * command-line one answers from a preset answer, or with No or Cancel when it has none, and writes
 * its output to the given stream.
 */
#include "tests/support/scriptedprompter.h"

#include <cstdio>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "shell/cliprompter.h"

using shell::Answer;
using testing_support::ScriptedPrompter;

TEST(ScriptedPrompter, AnswersFromItsScript) {
    ScriptedPrompter p;
    p.expectMessage(QStringLiteral("借貸不平"));
    p.expectQuestion(QStringLiteral("確定刪除此筆記錄?"), Answer::Yes);
    p.warning(QStringLiteral("借貸不平"));
    EXPECT_EQ(p.askYesNoCancel(QStringLiteral("確定刪除此筆記錄?")), Answer::Yes);
    EXPECT_TRUE(p.saw(QStringLiteral("借貸不平")));
}

// EXPECT_NONFATAL_FAILURE catches the failure raised inside the block. The "never came" check
// fires when p is destroyed at the end of the block.
TEST(ScriptedPrompter, FailsTheTestOnAMessageItDidNotExpect) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompter p;
            p.warning(QStringLiteral("意外"));
        },
        "unexpected message");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompter p;
            p.askYesNo(QStringLiteral("要嗎?"));
        },
        "unexpected question");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompter p;
            p.expectMessage(QStringLiteral("x"));
        },
        "never came");
}

// Without a preset answer, a two-way question gets No and a three-way question gets Cancel.
TEST(CliPrompter, AnswersSafelyWithoutAFlag) {
    FILE* sink = std::tmpfile();
    shell::CliPrompter none(std::nullopt, sink);
    EXPECT_EQ(none.askYesNo(QStringLiteral("q")), Answer::No);
    EXPECT_EQ(none.askYesNoCancel(QStringLiteral("q")), Answer::Cancel);
    shell::CliPrompter yes(Answer::Yes, sink);
    EXPECT_EQ(yes.askYesNoCancel(QStringLiteral("q")), Answer::Yes);
    shell::CliPrompter no(Answer::No, sink);
    EXPECT_EQ(no.askYesNoCancel(QStringLiteral("q")), Answer::No);
    no.warning(QStringLiteral("w"));
    no.information(QStringLiteral("i"));
    EXPECT_EQ(no.refusals(), 1);
    std::fclose(sink);
}
