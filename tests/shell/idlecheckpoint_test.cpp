// idlecheckpoint_test.cpp: the idle checkpoint runs from the event loop and passes over a
// connection in the middle of a transaction.

#include "shell/idlecheckpoint.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "db/database.h"
#include "db/transaction.h"
#include "tests/support/companyfixture.h"

namespace {

void runEventLoopFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(IdleCheckpoint, RunsWhileIdleAndNeverInsideATransaction) {
    testing_support::CompanyFixture fx;
    ASSERT_TRUE(fx.isValid()) << fx.error().toStdString();
    shell::IdleCheckpoint idle(fx.company(), std::chrono::milliseconds(10));
    {
        db::Transaction tx(fx.company());
        ASSERT_TRUE(tx.begin());
        ASSERT_TRUE(fx.company().exec(QStringLiteral("DELETE FROM Depart")));
        runEventLoopFor(100); // a question asked in the middle of a save
        EXPECT_EQ(idle.runs(), 0);
        ASSERT_TRUE(tx.commit());
    }
    runEventLoopFor(100);
    EXPECT_GT(idle.runs(), 0);
}

} // namespace
