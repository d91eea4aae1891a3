// accountpicker_test.cpp: the account picker's class tabs and search, and the look-up lists
// of the other pickers.

#include <gtest/gtest.h>

#include "accounts/accountpicker.h"
#include "accounts/lookupstore.h"
#include "tests/accounts/accountsfixture.h"

using namespace accounts;
using accounts_test::AccountsFixture;

namespace {

class AccountPickerTest : public AccountsFixture {
protected:
    // Runs the picker query for a filter; a failed query records a non-fatal failure carrying the
    // error detail and yields an empty list, so the calling test goes on and its own expectations
    // fail instead of dereferencing a failed result.
    QList<AccountWithGroup> pick(const PickerFilter& filter) {
        auto r = store->pickerAccounts(filter);
        EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().detail.toStdString());
        return r.ok() ? *r : QList<AccountWithGroup>{};
    }
};

// Name search is a prefix match: 現金 (class 1) and 現銷收入 (class 4) are found, while 庫存現金二 is left
// out because 現 is not its first character; the expected list also fixes the order, 1119 before
// 4119.
TEST_F(AccountPickerTest, NameSearchFindsEveryAccountBeginningWithItAcrossClasses) {
    seedAccount(QStringLiteral("111"), QStringLiteral("1119"), QStringLiteral("000"),
                QStringLiteral("現金"));
    seedAccount(QStringLiteral("411"), QStringLiteral("4119"), QStringLiteral("000"),
                QStringLiteral("現銷收入"));
    seedAccount(QStringLiteral("111"), QStringLiteral("1118"), QStringLiteral("000"),
                QStringLiteral("庫存現金二")); // 現 inside the name, not at its start
    // Empty ledger and sub-account texts leave only the name condition, so no class limits the
    // search.
    auto filter = searchFilter({}, {}, QStringLiteral("現"), prompter);
    ASSERT_TRUE(filter);
    QStringList found;
    for (const AccountWithGroup& r : pick(*filter))
        found << r.account.num_1;
    EXPECT_EQ(found, (QStringList{"1119", "4119"}));
}

// The ledger prefix 111 and the sub-account prefix 00 must both hold: the template gives eight
// such rows, the first carrying the group name 現金及約當現金, while 009 matches no sub-account, so the
// same ledger prefix then yields nothing.
TEST_F(AccountPickerTest, PrefixesOfCodesJoinWithAnd) {
    auto filter = searchFilter(QStringLiteral("111"), QStringLiteral("00"), {}, prompter);
    ASSERT_TRUE(filter);
    const QList<AccountWithGroup> rows = pick(*filter);
    ASSERT_EQ(rows.size(), 8); // 1111, 1112, 1113 and its four sub-accounts, 1114
    EXPECT_EQ(rows.front().CName_1, QStringLiteral("現金及約當現金"));
    auto none = searchFilter(QStringLiteral("111"), QStringLiteral("009"), {}, prompter);
    EXPECT_TRUE(pick(*none).isEmpty());
}

// With all three texts empty no filter is built, and the prompter must have shown the empty-search
// message.
TEST_F(AccountPickerTest, EmptySearchShowsTheMessage) {
    prompter.expectMessage(emptySearchMessage());
    EXPECT_FALSE(searchFilter({}, {}, {}, prompter));
}

// Each class tab keeps only rows whose group code starts with that tab's digit; tab 0 must hold
// rows so the loop is not vacuous, and class 2 is captioned differently in the picker than among
// the account classes.
TEST_F(AccountPickerTest, ClassTabsSelectByTheGroupsFirstDigit) {
    for (int tab = 0; tab < accountClassCount(); ++tab) {
        const QString digit = accountClassDigit(tab);
        for (const AccountWithGroup& r : pick(classFilter(tab)))
            EXPECT_TRUE(r.account.num_0.startsWith(digit)) << r.account.num_0.toStdString();
    }
    EXPECT_FALSE(pick(classFilter(0)).isEmpty());
    EXPECT_EQ(pickerClassCaption(2), QStringLiteral("股東權益"));
    EXPECT_EQ(accountClassCaption(2), QStringLiteral("業主權益"));
}

// Quotes and an SQL comment marker in the ledger and name texts are taken as values, so they match
// no account rather than widening the query.
TEST_F(AccountPickerTest, SearchTextIsAValueNotSql) {
    auto filter =
        searchFilter(QStringLiteral("1\" OR \"1\"=\"1"), {}, QStringLiteral("'; --"), prompter);
    ASSERT_TRUE(filter);
    EXPECT_TRUE(pick(*filter).isEmpty());
}

// Typed text matches literally and ASCII letters without regard to case, on every engine.
TEST_F(AccountPickerTest, SearchTextMatchesLiterallyWithoutRegardToCase) {
    // Three names let the cases tell literal matching from wildcards: if % or _ acted as
    // wildcards, a% and A%C_ would also find AxCyD, yet only 1118 is expected; abc finds ABC銀行 by
    // ignoring ASCII case, and ab銀 finds nothing because ABC銀行 does not begin with it.
    seedAccount(QStringLiteral("111"), QStringLiteral("1119"), QStringLiteral("000"),
                QStringLiteral("ABC銀行"));
    seedAccount(QStringLiteral("111"), QStringLiteral("1118"), QStringLiteral("000"),
                QStringLiteral("A%C_D\\E"));
    seedAccount(QStringLiteral("111"), QStringLiteral("1117"), QStringLiteral("000"),
                QStringLiteral("AxCyD"));
    // Each case pairs a search text, given as UTF-8, with the ledger codes expected in order.
    const struct {
        const char* name;
        QStringList found;
    } cases[] = {
        {"abc", {"1119"}},      {"Abc銀", {"1119"}}, {"a%", {"1118"}}, {"A%C_", {"1118"}},
        {"a%c_d\\e", {"1118"}}, {"ax", {"1117"}},    {"ab銀", {}},
    };
    for (const auto& c : cases) {
        auto filter = searchFilter({}, {}, QString::fromUtf8(c.name), prompter);
        ASSERT_TRUE(filter);
        QStringList found;
        for (const AccountWithGroup& r : pick(*filter))
            found << r.account.num_1;
        EXPECT_EQ(found, c.found) << c.name;
    }
}

// The template company's lookup tables: the first department row is 000 全公司, the first user is
// named 系統管理員, and the project table has no rows.
TEST_F(AccountPickerTest, LookupListsReadTheirTables) {
    LookupStore lookups(company());
    auto departments = lookups.departmentsQuery();
    ASSERT_TRUE(departments.ok());
    ASSERT_TRUE(departments->next());
    EXPECT_EQ(departments->value(0).toString(), QStringLiteral("000"));
    EXPECT_EQ(departments->value(1).toString(), QStringLiteral("全公司"));
    auto users = lookups.usersQuery();
    ASSERT_TRUE(users.ok());
    ASSERT_TRUE(users->next());
    EXPECT_EQ(users->value(QStringLiteral("Name")).toString(), QStringLiteral("系統管理員"));
    auto projects = lookups.projectsQuery();
    ASSERT_TRUE(projects.ok());
    EXPECT_FALSE(projects->next());
}

} // namespace
