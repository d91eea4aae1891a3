// department_test.cpp: the department, project and budget commands as a user runs them: a
// department added from the command line is taken by a voucher line at once and then kept
// (its deletion names the use); a budget set for a year prints on the annual budget report.

#include <gtest/gtest.h>

#include <QFile>

#include "tests/cli/clirunner.h"
#include "tests/support/companyfixture.h"

namespace {

class DepartmentCommands : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fx.isValid()) << fx.error().toStdString(); }
    cli_test::CliRun run(QStringList args) {
        args = QStringList{"--today", "20240320", "--user", "TAVRO"} + args;
        return cli_test::runCli(fx, args, fx.demoPassword());
    }
    testing_support::CompanyFixture fx{QDate(2024, 1, 2)};
};

TEST_F(DepartmentCommands, AddedDepartmentServesAVoucherAndIsThenKept) {
    const auto added = run({"department", "add", "D01", "業務部"});
    ASSERT_EQ(added.code, 0) << added.err.toStdString();
    EXPECT_EQ(run({"department", "add", "d01", "重覆"}).code, 1);
    const auto voucher = run({"voucher", "add", "--kind", "T", "--date", "20240315", "--line",
                              "借|6111|000|D01|薪資|100", "--line", "貸|1111|000||付現|100"});
    ASSERT_EQ(voucher.code, 0) << voucher.err.toStdString();

    const auto refused = run({"department", "delete", "D01", "--yes"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains("部門 D01 已用於傳票明細 1 筆、分類帳 1 筆、部門月統計 1 筆"))
        << refused.err.toStdString();
    ASSERT_EQ(run({"department", "edit", "D01", "業務一部"}).code, 0);
    EXPECT_EQ(run({"department", "list"}).out, "000\t全公司\nD01\t業務一部\n");
    // Without --yes the question is answered No and nothing goes.
    ASSERT_EQ(run({"project", "add", "P01", "新廠"}).code, 0);
    EXPECT_EQ(run({"project", "delete", "P01"}).code, 1);
    EXPECT_EQ(run({"project", "delete", "P01", "--yes"}).code, 0);
    EXPECT_EQ(run({"project", "list"}).out, "");
}

TEST_F(DepartmentCommands, BudgetSetCopiedAndReported) {
    ASSERT_EQ(run({"budget", "set", "4111", "--year", "2024", "--amounts",
                   "100,100,100,100,100,100,100,100,100,100,100,100.5"})
                  .code,
              0);
    EXPECT_EQ(run({"budget", "set", "4111", "--year", "2024", "--amounts", "1,2"}).code, 2);
    const auto copied =
        run({"budget", "copy", "--year", "2025", "--from", "budget", "--percent", "10"});
    ASSERT_EQ(copied.code, 0) << copied.err.toStdString();
    const QString csv = fx.installation().path(QStringLiteral("budget.csv"));
    const auto report = run({"report", "budget", "--year", "2025", "--out", csv});
    ASSERT_EQ(report.code, 0) << report.err.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(",4111 000,銷貨收入,預算,110,110,110,110,110,110,110,110,110,110,110,"
                              "111,\"1,321\""))
        << text.toStdString();
}

} // namespace
