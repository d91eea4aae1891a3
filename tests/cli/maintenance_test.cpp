// maintenance_test.cpp: the maintenance commands as a user runs them: update-databases on an
// up-to-date installation, and departments with its refusals and usage errors.

#include <gtest/gtest.h>

#include "tests/cli/clirunner.h"
#include "tests/support/companyfixture.h"

namespace {

class MaintenanceCommands : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fx.isValid()) << fx.error().toStdString(); }
    // Unlike the other suites, no user, today or password is passed, and envPassword stays null.
    // update-databases still exits 0 below.
    cli_test::CliRun run(const QStringList& args) { return cli_test::runCli(fx, args); }
    testing_support::CompanyFixture fx;
};

TEST_F(MaintenanceCommands, UpdateDatabasesOnACurrentCompanyChangesNothing) {
    const auto r = run({"update-databases"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    // Exactly seven non-empty lines, each tab-separated as company name, file and status. Only the
    // first and sixth are pinned.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines.first(), QStringLiteral("示範公司\tNBkNM.DB\t已新增過！"));
    EXPECT_EQ(lines[5], QStringLiteral("示範公司\tacShare.DB\t已更新過！"));
    // An extra positional argument turns the command into a usage error.
    EXPECT_EQ(run({"update-databases", "extra"}).code, 2);
}

TEST_F(MaintenanceCommands, DepartmentsCasesAndRefusals) {
    const auto one = run({"departments", "--case", "1"});
    EXPECT_EQ(one.code, 0) << one.err.toStdString();
    // Even on success the completion message goes to standard error.
    EXPECT_TRUE(one.err.contains(QStringLiteral("部門更新完成!!")));

    const auto four = run({"departments", "--case", "4"});
    EXPECT_EQ(four.code, 1);
    // Case 4 is refused because department 000 already exists.
    EXPECT_TRUE(four.err.contains(QStringLiteral("部門代號 000 已存在,請重新選擇!!")));

    // A code containing a quote is refused with exit 1, and the message names the quote as the
    // reason.
    const auto quoted = run({"departments", "--case", "3", "--code", "1'; DROP TABLE Depart; --"});
    EXPECT_EQ(quoted.code, 1);
    EXPECT_TRUE(quoted.err.contains(QStringLiteral("部門代號不可含有引號")));

    // Case 2 asks before renaming; without --yes the answer is No.
    const auto unanswered = run({"departments", "--case", "2", "--code", "000"});
    // The unanswered question counts as No, so case 2 ends in exit 1 and asks for the old code
    // again.
    EXPECT_EQ(unanswered.code, 1);
    EXPECT_TRUE(unanswered.err.contains(QStringLiteral("請重新輸入舊部門代號!!")));

    // Each exits with 2: no --case, case 5, case 3 without --code, and case 1 given --code.
    for (const QStringList& usage :
         {QStringList{"departments"}, QStringList{"departments", "--case", "5"},
          QStringList{"departments", "--case", "3"},
          QStringList{"departments", "--case", "1", "--code", "9"}})
        EXPECT_EQ(run(usage).code, 2) << usage.join(u' ').toStdString();
}

} // namespace
