// Tests of the database update window: the grid appears with the run's rows, and a failed
// run marks the window failed and closes it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableWidget>

#include "db/companystore.h"
#include "db/database.h"
#include "tests/support/companyfixture.h"
#include "tests/support/scriptedprompter.h"
#include "tools/update/databaseupdate.h"
#include "tools/update/ui/tfrmchang.h"

namespace {

TEST(TfrmChangTest, ShowsTheRowsOfARunAndEmptiesThemForTheNext) {
    // The fixture's template company is the only registered company, so each run gives one row per
    // table, seven in all.
    testing_support::CompanyFixture fx;
    ASSERT_TRUE(fx.isValid());
    testing_support::ScriptedPrompter prompter;
    dbupdate::TfrmChang window(prompter);
    auto* grid = window.findChild<QTableWidget*>(QStringLiteral("DBGrid1"));
    ASSERT_TRUE(grid);
    // The grid stays hidden until the first run.
    EXPECT_TRUE(grid->isHidden());
    // Two runs give seven rows each, so the second run's rows replace the first's instead of
    // adding to them; row 0 is an already-added table and row 5 is acShare.DB.
    for (int run = 0; run < 2; ++run) {
        window.bokClick();
        EXPECT_FALSE(grid->isHidden());
        ASSERT_EQ(grid->rowCount(), 7);
        EXPECT_EQ(grid->item(0, 2)->text(), dbupdate::kAlreadyAdded);
        EXPECT_EQ(grid->item(5, 1)->text(), QStringLiteral("acShare.DB"));
    }
    EXPECT_FALSE(window.failed());
}

TEST(TfrmChangTest, AFailedRunClosesTheWindow) {
    testing_support::CompanyFixture fx;
    ASSERT_TRUE(fx.isValid());
    // A company file of 4096 'x' bytes in DB/Comp2, registered as AC002, makes the run fail.
    const QString broken = fx.installation().path(QStringLiteral("DB/Comp2"));
    ASSERT_TRUE(QDir().mkpath(broken));
    QFile file(QDir(broken).filePath(db::companyFileName()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    {
        auto system = db::Database::openSystem(fx.systemDir());
        ASSERT_TRUE(system);
        db::CompanyRecord r;
        r.ID = QStringLiteral("AC002");
        r.Name = QStringLiteral("壞公司");
        r.Directory = QStringLiteral("\\DB\\Comp2");
        ASSERT_TRUE(db::CompanyStore(*system).add(r));
    }

    testing_support::ScriptedPrompter prompter;
    // The failure message is the only one the prompter expects.
    prompter.expectMessage(dbupdate::kUpdateFailed);
    dbupdate::TfrmChang window(prompter);
    // The window is shown first, so that isVisible() being false afterwards shows the failed run
    // closed it.
    window.show();
    window.bokClick();
    // Pending events are processed before the window's state is checked.
    QApplication::processEvents();
    EXPECT_TRUE(window.failed());
    EXPECT_FALSE(window.isVisible());
}

} // namespace
