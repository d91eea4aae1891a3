// rebuild_test.cpp: "rebuild" as a user runs it: sound books come out unchanged, a check's
// rows are printed with its message, refusals and usage errors get their exit codes.

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include "db/database.h"
#include "tests/cli/clirunner.h"
#include "tests/support/companyfixture.h"

namespace {

class RebuildCommand : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fx.isValid()) << fx.error().toStdString(); }
    cli_test::CliRun run(QStringList args) {
        args = QStringList{"--today", "20240320", "--user", "TAVRO"} + args;
        return cli_test::runCli(fx, args, fx.demoPassword());
    }
    // Takes a snapshot of every row of the three ledger tables as pipe-joined text. The snapshot
    // is sorted so that row order in the tables cannot matter, which lets two snapshots show
    // whether a rebuild changed anything.
    QStringList ledger() {
        QStringList rows;
        for (const char* table : {"AcACC", "AcBLCE", "AcDEPT"}) {
            auto q = fx.company().exec(QStringLiteral("SELECT * FROM ") + table);
            EXPECT_TRUE(q);
            while (q && q->next()) {
                QStringList row;
                for (int i = 0; i < q->record().count(); ++i)
                    row << q->value(i).toString();
                rows << row.join('|');
            }
        }
        rows.sort();
        return rows;
    }
    testing_support::CompanyFixture fx{QDate(2024, 1, 2)};
};

TEST_F(RebuildCommand, SoundBooksComeOutUnchangedAndDamageIsShown) {
    // Two vouchers, on 15 and 20 March, give the rebuild entries in and beyond the range it will
    // cover.
    ASSERT_EQ(run({"voucher", "add", "--kind", "D", "--date", "20240315", "--line",
                   "|4111|000||貨款|300", "--line", "|7119|000||雜項|200"})
                  .code,
              0);
    ASSERT_EQ(run({"voucher", "add", "--kind", "T", "--date", "20240320", "--line",
                   "借|1112|000||存款|100", "--line", "貸|1111|000||現金|100"})
                  .code,
              0);
    const QStringList before = ledger();
    ASSERT_FALSE(before.isEmpty());
    // This range ends on 18 March, so it holds only the first voucher. The rebuilt rows must match
    // the snapshot exactly.
    const auto done = run({"rebuild", "--from", "20240301", "--to", "20240318"});
    EXPECT_EQ(done.code, 0) << done.err.toStdString();
    EXPECT_TRUE(done.out.contains("產生 分類帳資料"));
    EXPECT_EQ(ledger(), before);

    // A header written straight into the table, with no entries, makes a voucher that lacks detail
    // lines. The rebuild must list its number on standard output, report the problem on standard
    // error, exit with 1 and leave the books untouched.
    ASSERT_TRUE(fx.company().insert(
        "AcNOTH", {{"notedef", "T"}, {"noteno", "403250009"}, {"notedate", "20240325"}}));
    const auto damaged = run({"rebuild", "--from", "20240301", "--to", "20240331"});
    EXPECT_EQ(damaged.code, 1);
    EXPECT_TRUE(damaged.err.contains("發現以下傳票缺明細資料!"));
    EXPECT_TRUE(damaged.out.contains("403250009"));
    EXPECT_EQ(ledger(), before);
}

TEST_F(RebuildCommand, RefusalsAndUsageErrors) {
    // Checks that reach the books, such as a range across two fiscal years or an end before the
    // start, exit with 1.
    const auto years = run({"rebuild", "--from", "20241201", "--to", "20250131"});
    EXPECT_EQ(years.code, 1);
    EXPECT_TRUE(years.err.contains("必須在同一會計年度!"));
    const auto order = run({"rebuild", "--from", "20240331", "--to", "20240301"});
    EXPECT_EQ(order.code, 1);
    EXPECT_TRUE(order.err.contains("截止日期應在開始日期之後!"));
    // Arguments that cannot be parsed exit with 2: 20240230 is not a real date, and --to is
    // missing in the next call.
    EXPECT_EQ(run({"rebuild", "--from", "20240230", "--to", "20240331"}).code, 2);
    EXPECT_EQ(run({"rebuild", "--from", "20240301"}).code, 2);
}

} // namespace
