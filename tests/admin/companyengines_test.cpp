// companyengines_test.cpp: a backup archive is the same whichever engine the company lives
// on. Under the server run the signed-in company is a server company: its archive restores
// into a directory that signs in with the same vouchers, and back onto a server.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "admin/companybackup.h"
#include "admin/tjzbackupfile.h"
#include "db/database.h"
#include "shell/dataservices.h"
#include "tests/admin/signedincompany.h"
#include "tests/support/testengine.h"

namespace admin_test {

namespace {

QStringList vouchersOf(db::Database& db) {
    auto q =
        db.exec(QStringLiteral("SELECT notedef, noteno, notedate FROM AcNOTH ORDER BY noteno"));
    EXPECT_TRUE(q);
    QStringList rows;
    while (q && q->next())
        rows << q->value(0).toString() + u' ' + q->value(1).toString() + u' ' +
                    q->value(2).toString();
    return rows;
}

class CompanyEngines : public SignedInCompany {};

TEST_F(CompanyEngines, AnArchiveOfTheCompanyRestoresIntoADirectoryAndOntoAServer) {
    for (int i = 1; i <= 3; ++i)
        insertRow(QStringLiteral("AcNOTH"),
                  {{QStringLiteral("notedef"), QStringLiteral("T")},
                   {QStringLiteral("noteno"), QStringLiteral("90315000%1").arg(i)},
                   {QStringLiteral("notedate"), QStringLiteral("20090315")}});
    const QStringList stored = vouchersOf(company());
    ASSERT_EQ(stored.size(), 3);

    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString archivePath = work.filePath(QStringLiteral("Backup0315.bck"));
    admin::TJzBackupFile archive(prompter);
    auto made = admin::backupCompanyDirectory(archive, fx.companyDir(), archivePath);
    ASSERT_TRUE(made && *made) << (made ? "" : made.error().detail.toStdString());

    // Into a directory: the demo user signs in there and sees the same vouchers.
    const QString dir = work.filePath(QStringLiteral("Restored"));
    auto restored = admin::restoreCompanyDirectory(archive, archivePath, dir);
    ASSERT_TRUE(restored && *restored) << (restored ? "" : restored.error().detail.toStdString());
    shell::SessionContext there = session;
    there.CurrentCompanyDir = dir;
    auto signedIn = shell::DataServices::create(there, prompter);
    ASSERT_TRUE(signedIn) << signedIn.error().detail.toStdString();
    EXPECT_EQ(vouchersOf((*signedIn)->company()), stored);

    // Once more onto a new server database (a directory in the plain run).
    testing_support::ScratchLocation target;
    auto again = admin::restoreCompanyDirectory(archive, archivePath, target.path());
    ASSERT_TRUE(again && *again) << (again ? "" : again.error().detail.toStdString());
    auto copy = db::Database::openCompany(target.path());
    ASSERT_TRUE(copy) << copy.error().detail.toStdString();
    EXPECT_EQ(vouchersOf(*copy), stored);
}

} // namespace

} // namespace admin_test
