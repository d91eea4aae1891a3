// balancesheet_test.cpp: "report balance-sheet" as a user runs it: each output by the extension
// of --out, the window's refusals with exit 1, usage errors with exit 2, and no report written
// into the company's own folder.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "tests/cli/clirunner.h"
#include "tests/support/companyfixture.h"

namespace {

class BalanceSheetCommand : public ::testing::Test {
protected:
    // SetUp posts one transfer voucher dated 20240315 that debits 1113/001 and credits 3353/000 by
    // 1000. The March balance sheet needs it as its data, so every test stops if it does not exit
    // 0.
    void SetUp() override {
        ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
        const auto added = run({"voucher", "add", "--kind", "T", "--date", "20240315", "--line",
                                "借|1113|001||存入|1000", "--line", "貸|3353|000||直接|1000"});
        ASSERT_EQ(added.code, 0) << added.err.toStdString();
    }
    cli_test::CliRun run(QStringList args) {
        // The global options go before the command, so every call runs as TAVRO with today fixed
        // at 20240320. That makes the output independent of the real clock.
        args = QStringList{"--today", "20240320", "--user", "TAVRO"} + args;
        return cli_test::runCli(fx, args, fx.demoPassword());
    }
    // Output paths resolve inside the fixture's installation. That is outside the company's own
    // folder, which the refusal test guards separately.
    QString out(const QString& name) { return fx.installation().path(name); }
    testing_support::CompanyFixture fx{QDate(2024, 1, 2)};
};

TEST_F(BalanceSheetCommand, WritesEachOutputByItsExtension) {
    const auto csv = run({"report", "balance-sheet", "--level", "general", "--month", "202403",
                          "--out", out("bs.csv")});
    ASSERT_EQ(csv.code, 0) << csv.err.toStdString();
    QFile file(out("bs.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // At general level the 1113/001 line is shown under 1113 000, with 1000 in the first amount
    // column and the other two empty. Rows end in CR LF.
    EXPECT_TRUE(text.contains("1113  000  銀行存款,1000,,\r\n"));
    // The liabilities-and-equity total sits in the fourth column as 1000, matching the single 1000
    // credit to 3353 from SetUp.
    EXPECT_TRUE(text.endsWith("負債 及 業主權益 總計,,,1000\r\n"));

    // PDF, PNG and XLSX are checked only for being written and non-empty. Each is produced at
    // detail level with two decimals.
    for (const char* name : {"bs.pdf", "bs.png", "bs.xlsx"}) {
        const auto r = run({"report", "balance-sheet", "--level", "detail", "--month", "202403",
                            "--decimals", "2", "--out", out(name)});
        EXPECT_EQ(r.code, 0) << name << r.err.toStdString();
        EXPECT_GT(QFileInfo(out(name)).size(), 0) << name;
    }
    // Comparing March with itself succeeds. A comparison month with no data is refused in the next
    // test.
    const auto compared = run({"report", "balance-sheet", "--level", "general", "--month", "202403",
                               "--compare", "202403", "--out", out("cmp.pdf")});
    EXPECT_EQ(compared.code, 0) << compared.err.toStdString();
}

TEST_F(BalanceSheetCommand, RefusalsAndUsageErrors) {
    const auto decimals = run({"report", "balance-sheet", "--level", "general", "--month", "202403",
                               "--decimals", "3", "--out", out("x.pdf")});
    // Three decimals is a refusal with exit 1, not a usage error. The message lists 0, 1 and 2 as
    // the allowed values.
    EXPECT_EQ(decimals.code, 1);
    EXPECT_TRUE(decimals.err.contains("金額小數位數必須為 0,1,2"));
    // February 2023 holds no data, so the comparison is refused for lack of anything to print.
    const auto empty = run({"report", "balance-sheet", "--level", "general", "--month", "202403",
                            "--compare", "202302", "--out", out("x.pdf")});
    EXPECT_EQ(empty.code, 1);
    EXPECT_TRUE(empty.err.contains("相關資料可供列印！"));
    // Neither refusal may leave a partly written x.pdf behind.
    EXPECT_FALSE(QFileInfo::exists(out("x.pdf")));

    // The block is skipped for a company on a server, because such a company has no folder to aim
    // at.
    if (const auto company = cli_test::inCompanyDirectory(fx, "bs.pdf")) {
        const auto own = run({"report", "balance-sheet", "--level", "general", "--month", "202403",
                              "--out", *company});
        EXPECT_EQ(own.code, 1);
        EXPECT_FALSE(QFileInfo::exists(*company));
    }

    // Each of these exits with 2: level "all", a missing --month, a .txt target, and --compare
    // with an .xlsx target.
    for (const QStringList& args :
         {QStringList{"--level", "all", "--month", "202403", "--out", out("x.pdf")},
          QStringList{"--level", "general", "--out", out("x.pdf")},
          QStringList{"--level", "general", "--month", "202403", "--out", out("x.txt")},
          QStringList{"--level", "general", "--month", "202403", "--compare", "202303", "--out",
                      out("x.xlsx")}})
        EXPECT_EQ(run(QStringList{"report", "balance-sheet"} + args).code, 2)
            << args.join(' ').toStdString();
}

} // namespace
