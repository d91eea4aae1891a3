// concurrency_test.cpp: two and four processes saving into one company at the same time, and a
// process killed while it saves. They run voucher_saver (voucher_saver.cpp) on the company
// of the fixture.

#include "tests/vouchers/voucherfixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>

using testing_support::VoucherFixture;

namespace {

class ConcurrencyTest : public VoucherFixture {
protected:
    // The company goes to a memory file system when there is one: the test is about the
    // engine's locking between processes, not about the disk, and 2,000 synchronous commits
    // on a disk take over a minute.
    void SetUp() override {
        const QByteArray oldTmp = qgetenv("TMPDIR");
        if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
            qputenv("TMPDIR", "/dev/shm");
        VoucherFixture::SetUp();
        if (oldTmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTmp);
    }

    QProcess* startSaver(int count) {
        auto* p = new QProcess;
        m_processes.emplace_back(p);
        p->start(QStringLiteral(VOUCHER_SAVER_PATH),
                 {m_company->companyDir(), QString::number(count)});
        EXPECT_TRUE(p->waitForStarted());
        return p;
    }

    double scalar(const QString& statement) {
        auto q = company().exec(statement);
        EXPECT_TRUE(q) << q.error().detail.toStdString();
        return q && q->next() ? q->value(0).toDouble() : -1;
    }

    // What posting wrote agrees with the stored vouchers: every header has its line, every
    // line its entry plus the cash entry, and the month totals are the sums of the lines.
    void expectConsistent(int vouchers) {
        EXPECT_EQ(rowCount("AcNOTH"), vouchers);
        EXPECT_EQ(rowCount("AcNOTD"), vouchers);
        EXPECT_EQ(rowCount("AcACC"), 2 * vouchers);
        const double lines = scalar(QStringLiteral("SELECT coalesce(sum(Moneys), 0) FROM AcNOTD"));
        const auto cash = accountRow("1111/000", "2009", "03");
        const auto sales = accountRow("4111/000", "2009", "03");
        if (vouchers == 0)
            return;
        ASSERT_TRUE(cash && sales);
        EXPECT_NEAR(cash->Dmoney, lines, 1e-6);
        EXPECT_DOUBLE_EQ(cash->debtno, vouchers);
        EXPECT_NEAR(sales->Cmoney, lines, 1e-6);
        EXPECT_DOUBLE_EQ(sales->creditno, vouchers);
    }

    std::vector<std::unique_ptr<QProcess>> m_processes;
};

} // namespace

TEST_F(ConcurrencyTest, TwoProcessesSavingAtOnceGetConsecutiveNumbers) {
    constexpr int kEach = 1000;
    QProcess* first = startSaver(kEach);
    QProcess* second = startSaver(kEach);
    for (QProcess* p : {first, second}) {
        ASSERT_TRUE(p->waitForFinished(240'000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    expectConsistent(2 * kEach);
    EXPECT_EQ(scalar(QStringLiteral("SELECT min(noteno) FROM AcNOTH")), 903150001);
    EXPECT_EQ(scalar(QStringLiteral("SELECT max(noteno) FROM AcNOTH")), 903150000 + 2 * kEach);
    // Each voucher's amount is n % 7 + 1.25 for n = 0 .. kEach-1, in both processes.
    double expected = 0;
    for (int n = 0; n < kEach; ++n)
        expected += 2 * (n % 7 + 1.25);
    EXPECT_NEAR(accountRow("1111/000", "2009", "03")->Dmoney, expected, 1e-6);
}

TEST_F(ConcurrencyTest, FourProcessesSavingAtOnceLeaveEveryNumberOnceAndNoErrorShown) {
    constexpr int kProcesses = 4;
    constexpr int kEach = 500;
    constexpr int kAll = kProcesses * kEach;
    std::vector<QProcess*> savers;
    for (int i = 0; i < kProcesses; ++i)
        savers.push_back(startSaver(kEach));
    for (QProcess* p : savers) {
        ASSERT_TRUE(p->waitForFinished(300'000));
        EXPECT_EQ(p->exitCode(), 0);
        EXPECT_EQ(p->readAllStandardError().toStdString(), "");
    }
    // The first saves of all four create the month rows at once: they add up.
    expectConsistent(kAll);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(DISTINCT noteno) FROM AcNOTH")), kAll);
    EXPECT_EQ(scalar(QStringLiteral("SELECT min(noteno) FROM AcNOTH")), 903150001);
    EXPECT_EQ(scalar(QStringLiteral("SELECT max(noteno) FROM AcNOTH")), 903150000 + kAll);
}

TEST_F(ConcurrencyTest, AProcessKilledWhileSavingLeavesNoPartialVoucher) {
    QProcess* saver = startSaver(0);
    // Let it save for a while, then kill it without warning.
    ASSERT_TRUE(saver->waitForReadyRead(30'000));
    QThread::msleep(700);
    saver->kill();
    ASSERT_TRUE(saver->waitForFinished(30'000));
    const int saved = rowCount("AcNOTH");
    EXPECT_GT(saved, 0);
    expectConsistent(saved);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM AcNOTH h WHERE NOT EXISTS "
                                    "(SELECT 1 FROM AcACC a WHERE a.notedef = h.notedef "
                                    "AND a.noteno = h.noteno)")),
              0);
}
