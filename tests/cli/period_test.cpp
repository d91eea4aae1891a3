// period_test.cpp: year-end closing, its taking back, the period lock and range deletion from
// the command line: --yes, the answer No changing nothing, usage errors, exit codes.

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "tests/cli/clirunner.h"
#include "tests/support/companyfixture.h"

namespace {

using cli_test::CliRun;

class PeriodCommandTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fx.isValid()) << fx.error().toStdString(); }

    // Puts the user and date before the caller's arguments but never adds --yes, so any command
    // that asks for confirmation declines unless the test passes --yes itself. The default date
    // 20250110 lies after fiscal year 2024 has ended, which closing needs.
    CliRun cli(QStringList args, const QString& today = QStringLiteral("20250110")) {
        return cli_test::runCli(fx, QStringList{"--user", "TAVRO", "--today", today} + args,
                                fx.demoPassword());
    }
    // Returns the first column of the first row as text. If the query fails or finds no row it
    // returns an empty string, and a failed query is also recorded as a test failure.
    QString value(const QString& statement) {
        auto q = fx.company().exec(statement);
        EXPECT_TRUE(q) << q.error().detail.toStdString();
        return q && q->next() ? q->value(0).toString() : QString();
    }
    // Closing and taking it back move this year column, so reading it shows whether either one
    // took effect.
    QString nowY() { return value(QStringLiteral("SELECT NowY FROM AcParam")); }

    testing_support::CompanyFixture fx; // NowY 2024
};

TEST_F(PeriodCommandTest, ClosesTakesBackAndDeletesOnlyWithYes) {
    // One balanced voucher of 10 in March 2024, with cash as debit and sales as credit, gives the
    // year a result of 10.
    const CliRun added = cli({"voucher", "add", "--kind", "T", "--date", "20240310", "--line",
                              "借|1111|000||a|10", "--line", "貸|4111|000||a|10"});
    ASSERT_EQ(added.code, 0) << added.err.toStdString();

    // On 20241231 the year has not yet ended, so the closing is refused even with --yes.
    const CliRun early = cli({"close-year", "--yes"}, "20241231");
    EXPECT_EQ(early.code, 1);
    EXPECT_TRUE(early.err.contains(QStringLiteral("尚未到結帳日，無法執行結帳作業！")));
    // Without --yes the closing does not go ahead: it exits with 1 and the year stays 2024.
    const CliRun declined = cli({"close-year"});
    EXPECT_EQ(declined.code, 1);
    EXPECT_EQ(nowY(), "2024");

    const CliRun closed = cli({"close-year", "--yes"});
    EXPECT_EQ(closed.code, 0) << closed.err.toStdString();
    EXPECT_EQ(nowY(), "2025");
    // The closing's result row carries 10, the single sale of 10 with no cost against it.
    EXPECT_EQ(value(QStringLiteral("SELECT Moneys FROM AcACC WHERE memo = '本期損益'")), "10");

    // --yes is accepted before the subcommand as well as after it.
    const CliRun takenBack = cli({"--yes", "delete-closing"});
    EXPECT_EQ(takenBack.code, 0) << takenBack.err.toStdString();
    EXPECT_EQ(nowY(), "2024");
    // Taking the closing back leaves no entries of kind X.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM AcACC WHERE notedef = 'X'")), "0");

    // A range without --to is a usage error, exit 2, before any question is asked.
    EXPECT_EQ(cli({"delete-range", "--from", "20240301"}).code, 2);
    // Without --yes the deletion declines with 1, and the one voucher header is still there.
    EXPECT_EQ(cli({"delete-range", "--from", "20240301", "--to", "20240331"}).code, 1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM AcNOTH")), "1");
    const CliRun deleted = cli({"delete-range", "--from", "20240301", "--to", "20240331", "--yes"});
    EXPECT_EQ(deleted.code, 0) << deleted.err.toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM AcNOTH")), "0");
}

TEST_F(PeriodCommandTest, TheLockRefusesWhileTheLastYearIsOpen) {
    const CliRun refused = cli({"lock-period", "--yes"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(
        QStringLiteral("上年度資料未結帳，請先執行結帳作業，再執行關帳作業！")));
    // The lock point is the year and month joined together, and it keeps the fixture's 202401.
    EXPECT_EQ(value(QStringLiteral("SELECT CloseY || CloseM FROM AcParam")), "202401");
}

} // namespace
