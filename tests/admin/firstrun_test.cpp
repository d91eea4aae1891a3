// firstrun_test.cpp: what the first-run window finds missing and its four ways in: the demo,
// a company of one's own on a machine without an installation, an existing installation
// folder, and a company already on a server; a refused way makes nothing.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "admin/firstrun.h"
#include "db/companyregistry.h"
#include "db/database.h"
#include "db/engineconfig.h"
#include "db/installation.h"
#include "db/installationcheck.h"
#include "db/newcompany.h"
#include "db/passwordhash.h"
#include "tests/support/tempinstallation.h"
#include "tests/support/testengine.h"

namespace {

using db::InstallationState;

// Each test starts with password hashing set to 10 iterations and a temporary installation whose
// engine configuration has not been written.
class FirstRun : public ::testing::Test {
protected:
    void SetUp() override { db::setPasswordIterations(10); }
    QString dir(const char* name) const { return tmp.path(QString::fromLatin1(name)); }
    // Lists the registry's company IDs, trimmed, in registry order. The list is empty when the
    // registry cannot be read.
    QStringList registeredIds() {
        QStringList ids;
        if (auto registry = db::readRegistry())
            for (const auto& c : registry->companies)
                ids << c.record.ID.trimmed();
        return ids;
    }
    // Company OWN for year 2026, starting in the given month; the tests pass "13" to get a refused
    // company.
    static db::NewCompany ownCompany(const QString& month) {
        db::NewCompany c;
        c.id = QStringLiteral("OWN");
        c.name = QStringLiteral("自有公司");
        c.startMonth = month;
        c.year = QStringLiteral("2026");
        return c;
    }

    testing_support::TempInstallation tmp; // the engine configuration, not yet written
};

TEST_F(FirstRun, TheCheckTellsWhatIsMissing) {
    // The states follow each other: NoConfiguration with nothing written, NoRegistry once the
    // system alias points to a missing folder, usable after the demo, and NoCompany once the
    // template company is removed.
    EXPECT_EQ(db::checkInstallation().state, InstallationState::NoConfiguration);
    EXPECT_TRUE(db::checkInstallation().detail.contains("AccSysData"));
    // The window's sentence is the user's, never the engine's text.
    EXPECT_FALSE(admin::firstRunReason(db::checkInstallation()).contains("AccSysData"));

    auto config = db::EngineConfig::load();
    ASSERT_TRUE(config);
    config->setAlias(QString::fromUtf16(db::kAliasSystem), dir("gone/SysData"));
    ASSERT_TRUE(config->save());
    EXPECT_EQ(db::checkInstallation().state, InstallationState::NoRegistry);

    // The demo installation registers AC001, which later tests expect first in the registry.
    ASSERT_TRUE(admin::createDemoInstallation(dir("demo"), QDate(2026, 1, 5)));
    EXPECT_TRUE(db::checkInstallation().usable()) << db::checkInstallation().detail.toStdString();

    ASSERT_TRUE(QDir(db::templateCompanyIn(dir("demo"))).removeRecursively());
    EXPECT_EQ(db::checkInstallation().state, InstallationState::NoCompany);
}

TEST_F(FirstRun, AnOwnCompanyOnABareMachineBringsItsInstallation) {
    auto stored = admin::createOwnCompany(ownCompany("04"), dir("inst"), QDate(2026, 1, 5));
    ASSERT_TRUE(stored) << stored.error().detail.toStdString();
    EXPECT_EQ(*stored, QStringLiteral("\\DB\\OWN"));
    EXPECT_TRUE(db::checkInstallation().usable());
    EXPECT_EQ(registeredIds(), (QStringList{"AC001", "OWN"}));
    auto company = db::Database::openCompany(dir("inst/DB/OWN"));
    ASSERT_TRUE(company);
    auto param =
        company->exec(QStringLiteral("SELECT NowY, StartM, Year, CloseY, CloseM FROM AcParam"));
    ASSERT_TRUE(param && param->next());
    QStringList values;
    for (int i = 0; i < 5; ++i)
        values << param->value(i).toString();
    // The parameter row gets the year and start month of the new company as both its current and
    // its closing period.
    EXPECT_EQ(values, (QStringList{"2026", "04", "2", "2026", "04"}));

    // A second company goes into the same installation.
    db::NewCompany second = ownCompany("01");
    second.id = QStringLiteral("TWO");
    // Once an installation exists, the folder passed here is not used and is never created.
    ASSERT_TRUE(admin::createOwnCompany(second, dir("elsewhere")));
    EXPECT_FALSE(QFileInfo::exists(dir("elsewhere")));
    EXPECT_EQ(registeredIds(), (QStringList{"AC001", "OWN", "TWO"}));
}

TEST_F(FirstRun, RefusedWaysMakeNothing) {
    // A month of 13, an empty folder, a path that is not a server address and an empty ID are each
    // refused. Neither the installation folder nor the engine configuration appears afterwards.
    EXPECT_FALSE(admin::createOwnCompany(ownCompany("13"), dir("inst")));
    EXPECT_FALSE(admin::openInstallation(dir("")));
    EXPECT_FALSE(admin::connectServerCompany("SRV", "伺服器公司", "/not/a/server", dir("inst")));
    EXPECT_FALSE(admin::connectServerCompany("", "伺服器公司", "postgresql:///x", dir("inst")));
    EXPECT_FALSE(QFileInfo::exists(dir("inst")));
    EXPECT_FALSE(QFileInfo::exists(tmp.engineConfig()));
}

TEST_F(FirstRun, AnExistingFolderIsOpenedWithoutRewritingIt) {
    ASSERT_TRUE(admin::createDemoInstallation(dir("kept"), QDate(2026, 1, 5)));
    ASSERT_TRUE(admin::createOwnCompany(ownCompany("07"), dir("kept")));
    // With the configuration and work directory gone, opening the folder must rebuild both while
    // keeping the registry's two companies.
    ASSERT_TRUE(QFile::remove(tmp.engineConfig()));
    ASSERT_TRUE(QDir(db::workDirectoryIn(dir("kept"))).removeRecursively());

    ASSERT_TRUE(admin::openInstallation(dir("kept")));
    EXPECT_TRUE(db::checkInstallation().usable()) << db::checkInstallation().detail.toStdString();
    EXPECT_EQ(registeredIds(), (QStringList{"AC001", "OWN"}));
    auto config = db::EngineConfig::load();
    ASSERT_TRUE(config);
    EXPECT_EQ(QDir::cleanPath(*config->aliasDirectory(QString::fromUtf16(db::kAliasData))),
              db::templateCompanyIn(dir("kept")));
    EXPECT_TRUE(QFileInfo::exists(QDir(db::workDirectoryIn(dir("kept"))).filePath("work.db")));
}

TEST_F(FirstRun, ACompanyOnAServerIsRegistered) {
    // Without a database server in this run, the test is skipped.
    if (!testing_support::onServer())
        GTEST_SKIP() << "needs a database server (the pg. run)";
    testing_support::ScratchLocation server;
    ASSERT_TRUE(server.isValid());
    ASSERT_TRUE(admin::createDemoInstallation(dir("inst"), QDate(2026, 1, 5)));
    db::NewCompany made = ownCompany("07");
    made.directory = server.path();
    ASSERT_TRUE(admin::createOwnCompany(made, dir("inst")));
    // Registered again under another ID, as a second machine's installation would.
    auto again = admin::connectServerCompany("SRV", "伺服器公司", server.path(), dir("inst"));
    ASSERT_TRUE(again) << again.error().detail.toStdString();
    EXPECT_EQ(registeredIds(), (QStringList{"AC001", "OWN", "SRV"}));
    // An ID already in the registry cannot be registered again.
    EXPECT_FALSE(admin::connectServerCompany("OWN", "x", server.path(), dir("inst")));
}

} // namespace
