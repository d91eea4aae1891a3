// book_test.cpp: the journal and ledger commands as a user runs them: the file type by the
// extension of --out, the CSV holding the printed lines in print order, the system's messages,
// and an output aimed into the company's own directory refused.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/cli/clirunner.h"
#include "tests/support/companyfixture.h"

namespace {

class BookCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
        ASSERT_EQ(run({"voucher", "add", "--kind", "D", "--date", "20240315", "--line",
                       "貸|4111|000||貨款|300", "--line", "貸|4111|000||運費|0.5"})
                      .code,
                  0);
    }
    cli_test::CliRun run(QStringList args) {
        args = QStringList{"--today", "20240320", "--user", "TAVRO"} + args;
        return cli_test::runCli(fx, args, fx.demoPassword());
    }
    // The text of a CSV file without its byte-order mark and with its CR LF line ends read as
    // LF (the bytes themselves are checked with every book command's output).
    static QString read(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(f.readAll());
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    testing_support::CompanyFixture fx{QDate(2024, 1, 2)};
    QTemporaryDir out;
};

TEST_F(BookCommands, JournalAndLedgerWriteWhatTheyPrint) {
    const QString csv = out.filePath("j.csv");
    auto r = run({"report", "journal", "--from", "20240301", "--to", "20240331", "--decimals", "1",
                  "--out", csv});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(read(csv),
              "傳票日期,傳票編號,會 計 科 目,科  目  名  稱,摘          要,借方金額,貸方金額\n"
              "113/03/15,403150001,1111 000,庫存現金,現收,300.5,\n"
              ",,4111 000,銷貨收入,貨款,,300.0\n"
              ",,4111 000,銷貨收入,運費,,0.5\n"
              "合計,,,,,300.5,300.5\n");

    for (const char* file : {"l.pdf", "l.png", "l.xlsx", "l.csv"}) {
        r = run({"report", "ledger", "--kind", "general", "--from", "20240301", "--to", "20240331",
                 "--out", out.filePath(file)});
        EXPECT_EQ(r.code, 0) << file << r.err.toStdString();
        EXPECT_GT(QFile(out.filePath(file)).size(), 0) << file;
    }
    EXPECT_EQ(read(out.filePath("l.csv")).split(u'\n').value(1), "1111 000,庫存現金,0,301,0,301");
}

TEST_F(BookCommands, RefusalsAndUsageErrors) {
    auto r = run({"report", "journal", "--from", "20240401", "--to", "20240430", "--out",
                  out.filePath("j.pdf")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("這段期間內沒有傳票資料"));
    r = run({"report", "ledger", "--kind", "detail", "--from", "20240301", "--to", "20240331",
             "--decimals", "3", "--out", out.filePath("l.pdf")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("金額小數位數必須為 0,1,2"));
    if (const auto own = cli_test::inCompanyDirectory(fx, "company.csv")) {
        r = run({"report", "journal", "--from", "20240301", "--to", "20240331", "--out", *own});
        EXPECT_EQ(r.code, 1);
        EXPECT_FALSE(QFile::exists(*own));
    }
    EXPECT_EQ(run({"report", "journal", "--from", "20240332", "--to", "20240331", "--out",
                   out.filePath("j.pdf")})
                  .code,
              2);
    EXPECT_EQ(run({"report", "journal", "--from", "20240301", "--to", "20240331", "--out",
                   out.filePath("j.xlsx")})
                  .code,
              2);
}

} // namespace
