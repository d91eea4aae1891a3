// reportcashdaytrial_test.cpp: the cash book, daily summary and trial balance commands as a
// user runs them: output chosen by the extension of --out, and the refusals; the output
// options every book command shares.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/cli/clirunner.h"
#include "tests/support/companyfixture.h"

namespace {

class ReportCashDayTrial : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
        // The memo holds both a double quote and a comma, so the CSV must enclose the field in
        // quotes and double the inner quote.
        ASSERT_EQ(run({"voucher", "add", "--kind", "D", "--date", "20240315", "--line",
                       "|4111|000||5\" 螺絲, A|300"})
                      .code,
                  0);
        // Pays 40 in cash on the same day, so the cash book shows money both coming in and going
        // out.
        ASSERT_EQ(run({"voucher", "add", "--kind", "T", "--date", "20240315", "--line",
                       "借|7119|000||雜支|40", "--line", "貸|1111|000||付|40"})
                      .code,
                  0);
    }
    cli_test::CliRun run(QStringList args) {
        args = QStringList{"--today", "20240320", "--user", "TAVRO"} + args;
        return cli_test::runCli(fx, args, fx.demoPassword());
    }
    // Returns an empty string when the file cannot be opened, so a later contains() check fails
    // instead of crashing.
    QString read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    testing_support::CompanyFixture fx{QDate(2024, 1, 2)};
    QTemporaryDir out;
};

TEST_F(ReportCashDayTrial, WritesByExtensionAndRefusesBadTargets) {
    const QString cash = out.filePath("cash.csv");
    const auto book =
        run({"report", "cash-book", "--from", "20240301", "--to", "20240331", "--out", cash});
    ASSERT_EQ(book.code, 0) << book.err.toStdString();
    const QString csv = read(cash);
    // The memo comes out as "5"" 螺絲, A": enclosed in quotes because of the comma, with the inner
    // quote doubled, and the line ends in CRLF.
    EXPECT_TRUE(csv.contains(",\"5\"\" 螺絲, A\",,300,0,,300\r\n")) << csv.toStdString();
    // The totals give a balance of 260, which is 300 in less 40 out.
    EXPECT_TRUE(csv.contains(",,,合 計,,300,40,,260\r\n"));

    const QString day = out.filePath("day.csv");
    ASSERT_EQ(run({"report", "day-list", "--date", "20240315", "--out", day}).code, 0);
    // Both vouchers are on 15 March. Debits are 300 + 40 = 340 and credits are 300 + 40 = 340.
    EXPECT_TRUE(read(day).contains(",合計,340,340,,"));

    // The extension alone chooses the form. Only a non-empty file is checked here, not its
    // content.
    for (const char* name : {"trial.pdf", "trial.xlsx", "trial.png"}) {
        const auto trial = run({"report", "trial-balance", "--from", "202401", "--to", "202412",
                                "--out", out.filePath(name)});
        EXPECT_EQ(trial.code, 0) << name << trial.err.toStdString();
        EXPECT_GT(QFile(out.filePath(name)).size(), 0) << name;
    }

    // The day list has no spreadsheet form, so .xlsx is a usage error with exit 2.
    EXPECT_EQ(
        run({"report", "day-list", "--date", "20240315", "--out", out.filePath("d.xlsx")}).code, 2);
    // When the helper gives no path inside the company folder, this check is skipped. Otherwise
    // the write is refused with 1 and no file is created there.
    if (const auto own = cli_test::inCompanyDirectory(fx, "cash.pdf")) {
        const auto inside =
            run({"report", "cash-book", "--from", "20240301", "--to", "20240331", "--out", *own});
        EXPECT_EQ(inside.code, 1);
        EXPECT_FALSE(QFile::exists(*own));
    }
    // 16 March has no vouchers, so the command is refused with the no-data message while day.csv
    // is overwritten in place.
    const auto empty = run({"report", "day-list", "--date", "20240316", "--out", day});
    EXPECT_EQ(empty.code, 1);
    EXPECT_TRUE(empty.err.contains("沒有相關資料可供列印"));
    EXPECT_TRUE(read(day).contains("340")); // the earlier file is left as it was
}

TEST_F(ReportCashDayTrial, EveryBookCommandWritesItsOutputTheSameWay) {
    const QList<QStringList> books{
        {"report", "journal", "--from", "20240301", "--to", "20240331"},
        {"report", "ledger", "--kind", "general", "--from", "20240101", "--to", "20241231"},
        {"report", "cash-book", "--from", "20240301", "--to", "20240331"},
        {"report", "day-list", "--date", "20240315"},
        {"report", "trial-balance", "--from", "202401", "--to", "202412"}};
    for (const QStringList& book : books) {
        SCOPED_TRACE(book[1].toStdString());
        // A --dpi of 5 is rejected as a usage error, exit 2. A --page beyond the last page is a
        // refusal with 1 that names the page.
        EXPECT_EQ(run(book + QStringList{"--out", out.filePath("b.png"), "--dpi", "5"}).code, 2);
        const auto page = run(book + QStringList{"--out", out.filePath("b.png"), "--page", "99"});
        EXPECT_EQ(page.code, 1);
        EXPECT_TRUE(page.err.contains("報表沒有第 99 頁")) << page.err.toStdString();

        if (const auto own = cli_test::inCompanyDirectory(fx, "b.csv")) {
            const auto inside = run(book + QStringList{"--out", *own});
            EXPECT_EQ(inside.code, 1);
            EXPECT_TRUE(inside.err.contains("位於公司或系統的資料目錄，不可寫入"))
                << inside.err.toStdString();
            EXPECT_FALSE(QFile::exists(*own));
        }

        // The CSV is named after the subcommand, so each book gets its own file.
        const QString csv = out.filePath(book[1] + ".csv");
        ASSERT_EQ(run(book + QStringList{"--out", csv}).code, 0);
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")); // spreadsheet programs then read UTF-8
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        // Every line feed belongs to a CRLF pair, so no line ends with a bare LF.
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    }
}

} // namespace
