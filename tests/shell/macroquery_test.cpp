// macroquery_test.cpp: swapping the conditions of a report query with bound values.

#include "shell/macroquery.h"

#include <gtest/gtest.h>

#include "tests/support/companyfixture.h"

using namespace shell;

namespace {

// Each %name placeholder is a macro; with nothing set it becomes (0=0), which lets every row
// through.
const QString kAccounts =
    QStringLiteral("SELECT num_1 FROM AcSBJD WHERE %macro1 AND %macro2 ORDER BY num_1");

TEST(MacroQuery, UnsetMacrosTakeEveryRowAndConditionsAreParenthesised) {
    MacroQuery q(kAccounts);
    EXPECT_EQ(q.macroNames(), (QStringList{QStringLiteral("macro1"), QStringLiteral("macro2")}));
    EXPECT_EQ(q.text(),
              QStringLiteral("SELECT num_1 FROM AcSBJD WHERE (0=0) AND (0=0) ORDER BY num_1"));
    // Bind names may be given with or without a leading colon: ":b" is kept as "b", as the keys
    // checked below show.
    ASSERT_TRUE(q.setMacro(QStringLiteral("macro2"),
                           {QStringLiteral("num_1 = :a OR num_1 = :b"),
                            {{QStringLiteral("a"), 1}, {QStringLiteral(":b"), 2}}}));
    EXPECT_EQ(
        q.text(),
        QStringLiteral(
            "SELECT num_1 FROM AcSBJD WHERE (0=0) AND (num_1 = :a OR num_1 = :b) ORDER BY num_1"));
    auto binds = q.binds();
    ASSERT_TRUE(binds);
    EXPECT_EQ(binds->keys(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(MacroQuery, RefusesSplicedValuesUnknownMacrosAndClashingBinds) {
    // The constructor seeds a bind "a" that later macro binds must not clash with.
    MacroQuery q(kAccounts, {{QStringLiteral("a"), 1}});
    // Conditions holding quoted literals or a semicolon are refused as Invalid, so values can only
    // arrive as binds.
    for (const char* spliced : {"num_1 = \"1101\"", "num_1 = '1101'", "0=0; DROP TABLE AcSBJD"}) {
        auto s = q.setMacro(QStringLiteral("macro1"), {QString::fromLatin1(spliced), {}});
        ASSERT_FALSE(s) << spliced;
        EXPECT_EQ(s.error().code, core::ErrorCode::Invalid);
    }
    EXPECT_FALSE(q.setMacro(QStringLiteral("macro3"), {QStringLiteral("0=0"), {}}));
    // Binding "a" to 2 is accepted here even though the query already binds "a" to 1. The clash
    // shows up only when binds() merges the two, which then fails.
    ASSERT_TRUE(q.setMacro(QStringLiteral("macro1"),
                           {QStringLiteral("num_1 > :a"), {{QStringLiteral("a"), 2}}}));
    EXPECT_FALSE(q.binds());
}

TEST(MacroQuery, SetMacroAndReopenFiltersTheRows) {
    testing_support::CompanyFixture fx;
    ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
    MacroQuery q(QStringLiteral("SELECT count(*) FROM AcSBJD WHERE %macro1"));
    auto all = q.open(fx.company());
    ASSERT_TRUE(all && all->next());
    const int total = all->value(0).toInt();
    EXPECT_GT(total, 0);
    // The filtered count must be above zero and below the full count, which proves the condition
    // and its bind reached the query.
    auto some = SetMacroAndReopen(
        fx.company(), q, QStringLiteral("macro1"),
        {QStringLiteral("num_1 LIKE :prefix"), {{QStringLiteral("prefix"), QStringLiteral("1%")}}});
    ASSERT_TRUE(some && some->next()) << (some ? "" : some.error().detail.toStdString());
    EXPECT_GT(some->value(0).toInt(), 0);
    EXPECT_LT(some->value(0).toInt(), total);
}

} // namespace
