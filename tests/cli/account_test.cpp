// account_test.cpp: the chart-of-accounts commands as a user runs them: CSV of the list,
// adding with the window's checks, deleting behind the question, the printed list.

#include <gtest/gtest.h>

#include <QFile>

#include "tests/cli/clirunner.h"
#include "tests/support/companyfixture.h"

namespace {

// Each test works on its own fresh template company from CompanyFixture.
class AccountCommands : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fx.isValid()) << fx.error().toStdString(); }
    // Because both values are prepended, the arguments start with "--today 20240305", which fixes
    // the run's date. The demo password is passed to runCli separately from the arguments.
    cli_test::CliRun run(QStringList args) {
        args.prepend(QStringLiteral("20240305"));
        args.prepend(QStringLiteral("--today"));
        return cli_test::runCli(fx, args, fx.demoPassword());
    }
    // Puts "--user TAVRO" ahead of the command's own arguments.
    QStringList user(QStringList args) {
        return QStringList{QStringLiteral("--user"), QStringLiteral("TAVRO")} + args;
    }
    testing_support::CompanyFixture fx;
};

// Sub-account 001 has a comma in its name, so the CSV listing must quote it.
TEST_F(AccountCommands, AddListAndDeleteThroughTheRules) {
    auto added = run(user({"account", "add", "118", "1184", "000", "現金股利"}));
    EXPECT_EQ(added.code, 0) << added.err.toStdString();
    added = run(user({"account", "add", "118", "1184", "001", "甲,公司", "--memo", "備"}));
    EXPECT_EQ(added.code, 0) << added.err.toStdString();

    // Adding 1184 001 a second time fails with exit code 1 and the duplicate message on stderr.
    const auto dup = run(user({"account", "add", "118", "1184", "001", "重覆"}));
    EXPECT_EQ(dup.code, 1);
    EXPECT_TRUE(dup.err.contains(QStringLiteral("資料重覆，請檢查後重新輸入")));

    const auto list = run(user({"account", "list", "--detail"}));
    EXPECT_EQ(list.code, 0) << list.err.toStdString();
    const QStringList lines = list.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.value(0),
              QStringLiteral("num_0,CName,num_1,num_2,CName_1,depttext,DetailText"));
    EXPECT_EQ(lines.value(1), QStringLiteral("1,資產,,,,,"));
    EXPECT_TRUE(lines.contains(QStringLiteral("118,其他應收款,1184,000,現金股利,是,是")));
    EXPECT_TRUE(lines.contains(QStringLiteral("118,其他應收款,1184,001,\"甲,公司\",是,否")));

    // Without --yes the delete question is answered negatively and the run exits with 1. With
    // --yes the same delete succeeds.
    const auto declined = run(user({"account", "delete", "1184", "001"}));
    EXPECT_EQ(declined.code, 1);
    const auto deleted = run(user({"--yes", "account", "delete", "1184", "001"}));
    EXPECT_EQ(deleted.code, 0) << deleted.err.toStdString();
    const auto after = run(user({"account", "list"}));
    // Once 001 is gone, the last column of the 1184 000 row changes value.
    EXPECT_TRUE(after.out.contains(QStringLiteral("118,其他應收款,1184,000,現金股利,是,否")));
}

// The PDF is written into the installation directory, and its first bytes must carry the PDF
// signature.
TEST_F(AccountCommands, PrintsTheListToPdfAndRefusesBadUsage) {
    const QString pdf = fx.installation().path(QStringLiteral("list.pdf"));
    const auto printed = run(user({"report", "account-list", "--paper", "Mid", "--out", pdf}));
    EXPECT_EQ(printed.code, 0) << printed.err.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));

    // Usage errors exit with 2 rather than 1: an unknown paper size, a missing --out, and an
    // account add with too few arguments.
    EXPECT_EQ(run(user({"report", "account-list", "--paper", "B5", "--out", pdf})).code, 2);
    EXPECT_EQ(run(user({"report", "account-list"})).code, 2);
    EXPECT_EQ(run(user({"account", "add", "118", "1184"})).code, 2);
}

} // namespace
