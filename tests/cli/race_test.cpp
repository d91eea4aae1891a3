// race_test.cpp: a closing or a range deletion started while another user's import runs,
// as two terminals would do it, at three moments after the import began to store vouchers. Whatever
// the moment, the closing carries exactly the year's final balances (or is refused with the busy
// message), and the month rows left equal the entries left.

#include <memory>

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "tests/cli/clirunner.h"
#include "tests/support/companyfixture.h"

namespace {

using cli_test::CliRun;

constexpr int kVouchers = 12000;

class RaceCommands : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { ASSERT_TRUE(fx.isValid()) << fx.error().toStdString(); }

    QStringList as(const QString& today, const QStringList& args) {
        return QStringList{"--user", "TAVRO", "--today", today} + args;
    }
    // Starts an import of kVouchers vouchers of `dates` in turn (a day's number series holds
    // 9,999; cash 1111 in, sales 4111) and waits
    // until it has stored its first vouchers (it checks the whole file first), then the
    // test's delay.
    std::unique_ptr<QProcess> startImport(const QStringList& dates, const QString& today) {
        const QString path = fx.installation().path("import.csv");
        QFile csv(path);
        EXPECT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write("key,kind,date,account,dc,num_1,num_2,deptno,memo,amount,prjno\n");
        for (int i = 0; i < kVouchers; ++i)
            csv.write(QStringLiteral("K%1,T,%2,,借,1111,000,,m,5,\nK%1,T,%2,,貸,4111,000,,m,5,\n")
                          .arg(i)
                          .arg(dates[i % dates.size()])
                          .toUtf8());
        csv.close();
        auto importing =
            cli_test::startCli(fx, as(today, {"voucher", "import", path}), fx.demoPassword());
        for (int wait = 0; wait < 1200 && importing->state() == QProcess::Running; ++wait) {
            if (number("SELECT count(*) FROM AcNOTH") > 0)
                break;
            importing->waitForFinished(50);
        }
        importing->waitForFinished(GetParam());
        return importing;
    }
    CliRun finish(QProcess& importing) {
        EXPECT_TRUE(importing.waitForFinished(600'000));
        return {importing.exitCode(), QString::fromUtf8(importing.readAllStandardOutput()),
                QString::fromUtf8(importing.readAllStandardError())};
    }
    double number(const QString& statement) {
        auto q = fx.company().exec(statement);
        EXPECT_TRUE(q) << q.error().detail.toStdString();
        return q && q->next() ? q->value(0).toDouble() : -1;
    }
    // Month rows of `yyyymm` whose figures are not the sums of their entries.
    double monthRowsOffTheEntries(const QString& yyyymm) {
        return number(QStringLiteral(
                          "SELECT count(*) FROM AcBLCE b WHERE Years = '%1' AND Months = '%2' AND ("
                          "Dmoney <> (SELECT coalesce(sum(Moneys), 0) FROM AcACC a WHERE "
                          "a.num_1 = b.num_1 AND a.num_2 = b.num_2 AND a.DC = '借' AND "
                          "substr(a.notedate, 1, 6) = '%3') OR "
                          "Cmoney <> (SELECT coalesce(sum(Moneys), 0) FROM AcACC a WHERE "
                          "a.num_1 = b.num_1 AND a.num_2 = b.num_2 AND a.DC = '貸' AND "
                          "substr(a.notedate, 1, 6) = '%3'))")
                          .arg(yyyymm.left(4), yyyymm.mid(4), yyyymm));
    }

    testing_support::CompanyFixture fx; // NowY 2024
};

TEST_P(RaceCommands, AClosingDuringAnImportCarriesTheFinalBalancesOrIsRefused) {
    auto importing = startImport({"20241230", "20241231"}, "20250110");
    const CliRun closing =
        cli_test::runCli(fx, as("20250110", {"close-year", "--yes"}), fx.demoPassword());
    const CliRun imported = finish(*importing);

    const double stored = number("SELECT count(*) FROM AcNOTH WHERE notedef <> 'X'");
    EXPECT_EQ(double(imported.out.count(u'\n')), stored) << "every voucher stored was printed";
    const double cash = number("SELECT coalesce(sum(Moneys), 0) FROM AcACC WHERE num_1 = '1111' "
                               "AND notedef <> 'X' AND notedate LIKE '2024%'");
    EXPECT_EQ(cash, 5 * stored);
    if (closing.code == 0) {
        // The cash carried into 2025 is all of 2024's cash, and no voucher of 2024 came after.
        EXPECT_EQ(number("SELECT NowY FROM AcParam"), 2025);
        EXPECT_EQ(number("SELECT coalesce(sum(Dmoney - Cmoney), 0) FROM AcBLCE WHERE "
                         "Years = '2025' AND Months = '00' AND num_1 = '1111'"),
                  cash);
        if (stored < kVouchers) {
            EXPECT_EQ(imported.code, 1);
            EXPECT_TRUE(imported.err.contains(QStringLiteral("輸入日期不得在結帳之前")))
                << imported.err.left(400).toStdString();
        }
    } else {
        EXPECT_TRUE(closing.err.contains(
            QStringLiteral("其他使用者正在處理此公司的資料，本次作業未變更任何資料")))
            << closing.err.toStdString();
        EXPECT_EQ(number("SELECT NowY FROM AcParam"), 2024);
        EXPECT_EQ(stored, kVouchers);
    }
    EXPECT_EQ(monthRowsOffTheEntries("202412"), 0);
}

TEST_P(RaceCommands, ARangeDeletionDuringAnImportLeavesMonthRowsEqualToTheEntries) {
    auto importing = startImport({"20240315", "20240316"}, "20240320");
    const CliRun deleted = cli_test::runCli(
        fx, as("20240320", {"delete-range", "--from", "20240301", "--to", "20240331", "--yes"}),
        fx.demoPassword());
    const CliRun imported = finish(*importing);
    EXPECT_EQ(deleted.code, 0) << deleted.err.toStdString();
    EXPECT_EQ(imported.code, 0) << imported.err.left(400).toStdString();
    EXPECT_EQ(monthRowsOffTheEntries("202403"), 0);
    // Whatever the deletion left of the import is whole: its entries have their month rows.
    const double left = number("SELECT count(*) FROM AcNOTH");
    EXPECT_EQ(number("SELECT count(*) FROM AcACC"), 2 * left);
    if (left > 0) {
        EXPECT_EQ(number("SELECT Dmoney FROM AcBLCE WHERE Years = '2024' AND Months = '03' "
                         "AND num_1 = '1111'"),
                  5 * left);
    }
}

INSTANTIATE_TEST_SUITE_P(Delays, RaceCommands, ::testing::Values(0, 300, 800),
                         [](const auto& info) {
                             return "After" + std::to_string(info.param) + "ms";
                         });

} // namespace
