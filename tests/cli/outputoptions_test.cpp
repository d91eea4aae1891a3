// outputoptions_test.cpp: every report command reads where its output goes the same way: the
// kind by the extension of --out, --pdf and --png as its aliases, a printer instead of a file,
// one target only; and the cash book wants its dates to be dates.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "tests/cli/clirunner.h"
#include "tests/support/companyfixture.h"

namespace {

// Each report command, up to its output options.
const QList<QStringList> kReports{
    {"report", "voucher", "--kind", "D", "--from", "20240301", "--to", "20240331"},
    {"report", "account-list"},
    {"report", "test-page"},
    {"report", "journal", "--from", "20240301", "--to", "20240331"},
    {"report", "ledger", "--kind", "general", "--from", "20240301", "--to", "20240331"},
    {"report", "cash-book", "--from", "20240301", "--to", "20240331"},
    {"report", "day-list", "--date", "20240315"},
    {"report", "trial-balance", "--from", "202401", "--to", "202412"},
    {"report", "balance-sheet", "--level", "general", "--month", "202403"},
    {"report", "income", "--from", "202401", "--to", "202403", "--level", "detail"},
    {"report", "dashboard", "--year", "2024"},
};

class OutputOptions : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
        // The voucher of 2024-03-15 gives the reports ranged over March something to print.
        ASSERT_EQ(run({"voucher", "add", "--kind", "D", "--date", "20240315", "--line",
                       "貸|4111|000||貨款|300"})
                      .code,
                  0);
    }
    cli_test::CliRun run(QStringList args) {
        args = QStringList{"--today", "20240320", "--user", "TAVRO"} + args;
        return cli_test::runCli(fx, args, fx.demoPassword());
    }
    // Returns the first eight bytes, or nothing if the file cannot be opened. Eight bytes are
    // enough for the %PDF and \x89PNG signatures.
    QByteArray head(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.read(8) : QByteArray();
    }
    testing_support::CompanyFixture fx{QDate(2024, 1, 2)};
    QTemporaryDir out;
};

TEST_F(OutputOptions, EveryReportTakesOneTargetTheSameWay) {
    const QString pdf = out.filePath("r.pdf");
    // In order: a .txt extension, a file together with a printer, both --pdf and --png, --copies
    // with a file, a printer named like an option, 100 copies, page 0, paper B5, and no target at
    // all.
    const QList<QStringList> usageErrors{
        {"--out", out.filePath("r.txt")},
        {"--out", pdf, "--printer", "office"},
        {"--pdf", pdf, "--png", out.filePath("r.png")},
        {"--out", pdf, "--copies", "2"},
        {"--printer", "-o", "--copies", "2"},
        {"--printer", "office", "--copies", "100"},
        {"--out", out.filePath("r.png"), "--page", "0"},
        {"--out", pdf, "--paper", "B5"},
        {},
    };
    // Every report runs every usage-error set, which makes 99 runs that must exit with 2.
    for (const QStringList& report : kReports) {
        SCOPED_TRACE(report[1].toStdString());
        for (const QStringList& options : usageErrors) {
            const auto r = run(report + options);
            EXPECT_EQ(r.code, 2) << options.join(u' ').toStdString() << r.err.toStdString();
            // Checked after every run, so no usage error may write r.pdf, including those that aim
            // at it.
            EXPECT_FALSE(QFile::exists(pdf));
        }
        // The aliases write their kind whatever the name says.
        const QString asPdf = out.filePath(report[1] + "-pdf.out");
        const auto viaPdf = run(report + QStringList{"--pdf", asPdf});
        ASSERT_EQ(viaPdf.code, 0) << viaPdf.err.toStdString();
        EXPECT_TRUE(head(asPdf).startsWith("%PDF"));
        const QString asPng = out.filePath(report[1] + "-png.out");
        // --dpi 30 is accepted alongside --png, and the file must still start with the PNG
        // signature.
        ASSERT_EQ(run(report + QStringList{"--png", asPng, "--dpi", "30"}).code, 0);
        EXPECT_TRUE(head(asPng).startsWith("\x89PNG"));
    }
}

TEST_F(OutputOptions, TheCashBookWantsDatesThatAreDates) {
    // February 30 is no day, 2024033 has seven digits, and 2024-3-1 uses dashes.
    for (const auto& [from, to] : QList<std::pair<QString, QString>>{
             {"20240230", "20240331"}, {"20240301", "2024033"}, {"2024-3-1", "20240331"}}) {
        const auto r = run(
            {"report", "cash-book", "--from", from, "--to", to, "--out", out.filePath("c.csv")});
        EXPECT_EQ(r.code, 2) << from.toStdString() << ' ' << to.toStdString();
        // All three get the same message, naming yyyymmdd as the wanted form.
        EXPECT_TRUE(r.err.contains("--from and --to want dates as yyyymmdd"))
            << r.err.toStdString();
    }
}

} // namespace
