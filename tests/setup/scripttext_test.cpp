// Script text rules: lines, comments, the last line, fields and placeholders.

#include <gtest/gtest.h>

#include "platform/big5.h"
#include "setup/installlog.h"
#include "setup/installscript.h"
#include "setup/placeholders.h"
#include "setup/scripttext.h"

using namespace setup;

namespace {

// Checks the script text helpers on their own. These are splitting text into trimmed lines without
// blanks or comments, decoding Big5, taking quoted and plain fields, parsing lines against a set
// of allowed kinds, and expanding the [I] and [S] placeholders. Each case feeds literal input and
// compares the exact result.
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

struct LinesCase {
    const char* text;
    QStringList lines;
};

class ScriptLines : public ::testing::TestWithParam<LinesCase> {};

} // namespace

TEST_P(ScriptLines, KeepsTrimmedLinesAndDropsComments) {
    EXPECT_EQ(scriptLines(s(GetParam().text)), GetParam().lines);
}

// CR, LF and CRLF each end a line. Blank lines vanish, and the control character \x01 is trimmed
// along with spaces and tabs; a ' after the first character, as in "it's", is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptLines,
    ::testing::Values(LinesCase{"T A\r\nP B\r\n", {"T A", "P B"}},
                      LinesCase{"T A\nP B\rU C\r\n", {"T A", "P B", "U C"}},
                      // The last line is read also without its line break.
                      LinesCase{"T A\r\nP B", {"T A", "P B"}},
                      LinesCase{"  \tT A  \x01\r\n\r\n\r\n", {"T A"}},
                      // A comment is any line that begins with "'" after trimming, anywhere.
                      LinesCase{"' head\r\nT A\r\n   ' indented\r\nP B\r\n'last", {"T A", "P B"}},
                      LinesCase{"T it's\r\n", {"T it's"}}));

TEST(ScriptText, ReadsBig5Bytes) {
    const auto bytes = platform::toBig5(s("C P \"帳務\" \"資料庫更新\" [I]/update"));
    ASSERT_TRUE(bytes.ok());
    const auto lines = scriptLinesFromBig5(*bytes);
    ASSERT_TRUE(lines.ok());
    EXPECT_EQ(*lines, QStringList{s("C P \"帳務\" \"資料庫更新\" [I]/update")});
}

TEST(ScriptText, TakesQuotedAndPlainFields) {
    QString rest = s("\"a b\" c  \"\" tail words");
    // Each call removes one field and the spaces after it from the front of rest; after three
    // fields, "tail words" is left.
    const Field quoted = takeField(rest);
    EXPECT_TRUE(quoted.found && quoted.quoted);
    EXPECT_EQ(quoted.value, s("a b"));
    const Field plain = takeField(rest);
    EXPECT_TRUE(plain.found && !plain.quoted);
    EXPECT_EQ(plain.value, s("c"));
    const Field empty = takeField(rest);
    EXPECT_TRUE(empty.found && empty.quoted && empty.value.isEmpty());
    EXPECT_EQ(rest, s("tail words"));

    // An unquoted field that ends its line is missing; an unclosed quote too.
    QString last = s("name");
    EXPECT_FALSE(takeField(last).found);
    QString open = s("\"name");
    EXPECT_FALSE(takeField(open).found);
}

TEST(ScriptText, ParsesKindsAndRefusesOthers) {
    RecordingLog log;
    const auto script = parseInstallScript(
        {s("T First"), s("T Ledgora"), s("P ~/Ledgora/"), s("A AccData [I]/DB/Comp1"),
         s("E 3 [I]/x"), s("R P LM \"\\Software\\Ledgora\""), s("C D \"\" \"L\" [I]/Ledgora"),
         s("U \"a\" \"b\" \"c\"")},
        kInstallerKinds, log);
    EXPECT_TRUE(script.valid);
    EXPECT_EQ(script.title, s("Ledgora")); // a later T replaces an earlier one
    EXPECT_EQ(script.aliases, QStringList{s("AccData [I]/DB/Comp1")});
    EXPECT_EQ(script.actions.size(), 1);
    EXPECT_EQ(script.shortcuts.size(), 1);
    EXPECT_TRUE(log.lines.isEmpty());

    // Refused here are a lowercase kind, an unknown kind, and "E 3 x" under the uninstaller's
    // kinds; each logs exactly one line.
    for (const char* bad : {"t Ledgora", "X 1", "E 3 x"}) {
        RecordingLog badLog;
        const char* kinds = QByteArray(bad).startsWith("E") ? kUninstallerKinds : kInstallerKinds;
        const auto refused = parseInstallScript({s("T Ledgora"), s(bad)}, kinds, badLog);
        EXPECT_FALSE(refused.valid) << bad;
        EXPECT_EQ(badLog.lines, QStringList{s("無效參數")}) << bad;
    }
    RecordingLog untitled;
    // A script without a T line is invalid.
    EXPECT_FALSE(parseInstallScript({s("P ~/x")}, kInstallerKinds, untitled).valid);
}

TEST(Placeholders, ExpandsOnlyExactPlaceholdersAndKeepsInside) {
    // The trailing slash of the installation folder is dropped, and [S] stands for the second
    // folder.
    const Placeholders places(s("/home/u/Ledgora/"), s("/usr/bin"));
    EXPECT_EQ(places.installDir(), s("/home/u/Ledgora"));
    EXPECT_EQ(places.expand(s("[I]\\DB\\Comp1")), s("/home/u/Ledgora/DB/Comp1"));
    EXPECT_EQ(places.expand(s("[I]/")), s("/home/u/Ledgora/"));
    EXPECT_EQ(places.expand(s("[S]/true")), s("/usr/bin/true"));
    // Placeholders match case-sensitively, so [i] stays, and a path without one passes unchanged.
    // Any result outside the installation folder, whether through .. or as a sibling like
    // /home/u/Ledgorax, yields no value.
    EXPECT_EQ(places.expand(s("[i]/x")), s("[i]/x"));
    EXPECT_EQ(places.expand(s("/opt/x")), s("/opt/x"));
    EXPECT_FALSE(places.expand(s("[I]/../evil")).has_value());
    EXPECT_FALSE(places.expand(s("[I]/DB/../../evil")).has_value());
    EXPECT_FALSE(places.expand(s("[I]x")).has_value()); // a sibling folder, not inside
}
