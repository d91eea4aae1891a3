// exportjournal_test.cpp: "export journal" as a user runs it: the range, the exit codes of
// usage errors, and a file aimed into the company's own directory refused without a trace.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/cli/clirunner.h"
#include "tests/support/companyfixture.h"

namespace {

class ExportJournalCommand : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fx.isValid()) << fx.error().toStdString(); }
    cli_test::CliRun run(QStringList args) {
        args = QStringList{"--today", "20240320", "--user", "TAVRO"} + args;
        return cli_test::runCli(fx, args, fx.demoPassword());
    }
    // An unreadable or missing file reads as an empty string. Comparing contents therefore also
    // catches a file that was removed.
    static QString read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    testing_support::CompanyFixture fx{QDate(2024, 1, 2)};
    QTemporaryDir out;
};

TEST_F(ExportJournalCommand, WritesTheRangeAndRefusesBadArguments) {
    // Two vouchers, dated February 15 and March 15, each credit 4111 with 300.5. Only the March
    // one lies inside the exported range.
    for (const char* date : {"20240215", "20240315"})
        ASSERT_EQ(run({"voucher", "add", "--kind", "D", "--date", date, "--line",
                       "貸|4111|000||貨款|300.5"})
                      .code,
                  0);
    const QString file = out.filePath("march.journal");
    auto r = run({"export", "journal", "--from", "20240301", "--to", "20240331", "--out", file});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The one voucher in range makes one transaction. Its 4111 credit and the 1111 counter-line
    // checked below make the two postings.
    EXPECT_TRUE(r.out.contains("1 transactions, 2 postings"));
    const QString journal = read(file);
    // The date is written as yyyy-mm-dd, the voucher number follows the kind in parentheses, the
    // summary follows, and the kind appears again as a comment line.
    EXPECT_TRUE(journal.contains("\n2024-03-15 (D403150001) 貨款\n    ; kind: D\n"));
    // Amounts carry four decimals. The 1111 line is positive and the 4111 line negative, so the
    // two sum to zero.
    EXPECT_TRUE(journal.contains("    1111/000 庫存現金  300.5000\n"));
    EXPECT_TRUE(journal.contains("    4111/000 銷貨收入  -300.5000\n"));
    EXPECT_FALSE(journal.contains("2024-02-15"));

    // Each case exits with 2: February 30 is no date, --from comes after --to, the target ends in
    // .csv, an extra positional argument, and no arguments at all.
    for (const QStringList& bad :
         {QStringList{"--from", "20240230", "--out", file},
          QStringList{"--from", "20240401", "--to", "20240301", "--out", file},
          QStringList{"--out", out.filePath("x.csv")}, QStringList{"--out", file, "extra"},
          QStringList{}}) {
        r = run(QStringList{"export", "journal"} + bad);
        EXPECT_EQ(r.code, 2) << bad.join(u' ').toStdString();
    }
    // None of the failed runs may have changed the file written earlier.
    EXPECT_EQ(read(file), journal);

    if (const auto own = cli_test::inCompanyDirectory(fx, "company.journal")) {
        r = run({"export", "journal", "--out", *own});
        EXPECT_EQ(r.code, 1);
        EXPECT_FALSE(QFile::exists(*own));
    }
    // A missing parent folder is a refusal with exit 1, not a usage error.
    r = run({"export", "journal", "--out", out.filePath("missing/dir.journal")});
    EXPECT_EQ(r.code, 1);
}

} // namespace
