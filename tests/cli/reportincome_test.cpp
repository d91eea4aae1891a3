// report income: the statement by the extension of --out, its refusals and exit codes.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "db/database.h"
#include "tests/cli/clirunner.h"
#include "tests/support/companyfixture.h"

namespace {

using cli_test::CliRun;

class ReportIncomeTest : public ::testing::Test {
protected:
    // Writes month rows straight into the balance table for February 2024, with no vouchers behind
    // them: sales 4111 credited 8000 and 5111 debited 3000.
    void SetUp() override {
        ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
        ASSERT_TRUE(out.isValid());
        for (const auto& [account, debit, credit] :
             {std::tuple{"4111", 0.0, 8000.0}, std::tuple{"5111", 3000.0, 0.0}}) {
            auto inserted = fx.company().insert(
                QStringLiteral("AcBLCE"), {{QStringLiteral("num_1"), QString::fromLatin1(account)},
                                           {QStringLiteral("num_2"), QStringLiteral("000")},
                                           {QStringLiteral("Years"), QStringLiteral("2024")},
                                           {QStringLiteral("Months"), QStringLiteral("02")},
                                           {QStringLiteral("Dmoney"), debit},
                                           {QStringLiteral("Cmoney"), credit}});
            ASSERT_TRUE(inserted) << inserted.error().detail.toStdString();
        }
    }
    // Prepends the user and "report income" but no --today, so the statement reads only the two
    // rows inserted in SetUp.
    CliRun income(QStringList args) {
        return cli_test::runCli(fx,
                                QStringList{QStringLiteral("--user"), QStringLiteral("TAVRO"),
                                            QStringLiteral("report"), QStringLiteral("income")} +
                                    args,
                                fx.demoPassword());
    }
    QString path(const char* name) const { return out.filePath(QString::fromLatin1(name)); }

    testing_support::CompanyFixture fx;
    QTemporaryDir out;
};

TEST_F(ReportIncomeTest, WritesEachOutputByItsExtension) {
    const QStringList period{"--from", "202401", "--to", "202403", "--level", "detail"};
    const CliRun csv = income(period + QStringList{"--out", path("ie.csv")});
    ASSERT_EQ(csv.code, 0) << csv.err.toStdString();
    QFile file(path("ie.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Splitting on CRLF and skipping empty parts keeps the file's final CRLF from leaving an empty
    // last element.
    const QStringList lines =
        QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.front(), QStringLiteral("科目,子目,科目名稱,金額,小計,合計,佔營收百分比"));
    // 8000 is written with a thousands separator, so the field is quoted. As the revenue itself it
    // is 100.00 percent of revenue.
    EXPECT_TRUE(lines.contains(QStringLiteral("4111,000,銷貨收入,\"8,000\",,,100.00")));
    // The net result is 8000 − 3000 = 5000, and 5000 / 8000 = 62.50 percent.
    EXPECT_EQ(lines.back(), QStringLiteral(",,稅後淨利(損),,,\"5,000\",62.50"));
    for (const char* name : {"ie.pdf", "ie.png", "ie.xlsx"}) {
        const CliRun run = income(period + QStringList{"--out", path(name)});
        EXPECT_EQ(run.code, 0) << name << run.err.toStdString();
        EXPECT_GT(QFileInfo(path(name)).size(), 0) << name;
    }
}

TEST_F(ReportIncomeTest, RefusalsAndUsageErrors) {
    // May and June have no rows, so the statement is refused with 1 and no PDF is left behind.
    const CliRun empty = income({"--from", "202405", "--to", "202406", "--out", path("x.pdf")});
    EXPECT_EQ(empty.code, 1);
    EXPECT_TRUE(empty.err.contains(QStringLiteral("沒有相關資料可供列印")));
    EXPECT_FALSE(QFile::exists(path("x.pdf")));
    // Budget content in a spreadsheet is rejected as a usage error, exit 2.
    const CliRun budgetSheet = income(
        {"--content", "budget", "--from", "202401", "--to", "202403", "--out", path("x.xlsx")});
    EXPECT_EQ(budgetSheet.code, 2);
    const CliRun database =
        income({"--from", "202401", "--to", "202403", "--out", path("company.db")});
    EXPECT_EQ(database.code, 2); // not a report file
    // The arguments are well formed but the folder does not exist, so the file cannot be made.
    // This is a refusal with 1, not a usage error.
    const CliRun noFolder =
        income({"--from", "202401", "--to", "202403", "--out", path("missing/ie.csv")});
    EXPECT_EQ(noFolder.code, 1);
}

} // namespace
