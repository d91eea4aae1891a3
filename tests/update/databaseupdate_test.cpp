// Tests of the database update: the passes over a registry of companies in different states,
// a repeated run, the missing-AcShare message and a run that fails half way.

#include <list>
#include <ostream>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "db/companycopy.h"
#include "db/companystore.h"
#include "db/database.h"
#include "db/schema.h"
#include "tests/support/companyfixture.h"
#include "tests/support/scriptedprompter.h"
#include "tests/support/testengine.h"
#include "tools/update/databaseupdate.h"

using dbupdate::UpdateRow;
using testing_support::CompanyFixture;
using testing_support::ScriptedPrompter;

namespace dbupdate {
// Found by argument-dependent lookup, this prints a row as company|table|outcome when a comparison
// of rows fails.
void PrintTo(const UpdateRow& row, std::ostream* out) {
    *out << (row.company + u'|' + row.table + u'|' + row.outcome).toStdString();
}
} // namespace dbupdate

namespace {

// Name of the template company as the update reports it; it is the first company in every run's
// rows.
const QString kName1 = QStringLiteral("示範公司");

class DatabaseUpdateTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fx.isValid()) << fx.error().toStdString(); }

    // Registers company `id` in DB/<folder> (on the server: in a new database), a copy of the
    // template company when `copy`. Returns where it lives.
    QString addCompany(const QString& id, const QString& folder, bool copy = true) {
        // On disk the registry stores the folder as "\DB\<folder>" while the copy goes to its
        // absolute path; on a server both are the new database's address, kept in m_servers so
        // that it is dropped after the test.
        QString dir = fx.installation().path(QStringLiteral("DB/") + folder);
        QString stored = QStringLiteral("\\DB\\") + folder;
        if (testing_support::onServer())
            dir = stored = m_servers.emplace_back().path();
        // With copy false, the company is registered with nothing at its location.
        if (copy) {
            const auto copied = db::copyCompany(fx.companyDir(), dir);
            EXPECT_TRUE(copied) << copied.error().detail.toStdString();
        }
        registerCompany(id, stored);
        return dir;
    }

    void registerCompany(const QString& id, const QString& directory) {
        auto system = db::Database::openSystem(fx.systemDir());
        EXPECT_TRUE(system);
        db::CompanyRecord r;
        r.ID = id;
        r.Name = QStringLiteral("公司") + id;
        r.Directory = directory;
        EXPECT_TRUE(db::CompanyStore(*system).add(r));
    }

    // Runs statements of an older version's layout on the company at `dir`.
    static void age(const QString& dir, const QStringList& statements) {
        auto company = db::Database::openCompany(dir);
        ASSERT_TRUE(company);
        for (const QString& s : statements)
            ASSERT_TRUE(company->exec(s)) << s.toStdString();
    }

    static int count(const QString& dir, const QString& table) {
        auto company = db::Database::openCompany(dir);
        auto q = company->exec(QStringLiteral("SELECT COUNT(*) FROM ") + table);
        // Gives -1 when the company or the table cannot be queried.
        return q && q->next() ? q->value(0).toInt() : -1;
    }

    static QStringList shareColumns(const QString& dir) {
        auto company = db::Database::openCompany(dir);
        // Callers compare these names case-insensitively because of that folding.
        return db::storedColumns(*company, QStringLiteral("AcShare")); // folded on a server
    }

    CompanyFixture fx;
    ScriptedPrompter prompter;
    // A list, because ScratchLocation can be neither copied nor moved, and list elements are built
    // in place and never relocated.
    std::list<testing_support::ScratchLocation> m_servers; // dropped after the test
};

TEST_F(DatabaseUpdateTest, AddsWhatAnOldCompanyLacksAndASecondRunChangesNothing) {
    const QString old = addCompany(QStringLiteral("AC002"), QStringLiteral("Comp2"));
    // The copy is aged by dropping three tables, reducing NBank to the one row X1 and dropping two
    // AcShare columns.
    age(old, {QStringLiteral("DROP TABLE NBKNM"), QStringLiteral("DROP TABLE NGetD"),
              QStringLiteral("DROP TABLE Rpsign"), QStringLiteral("DELETE FROM NBank"),
              QStringLiteral("INSERT INTO NBank (IDNO) VALUES ('X1')"),
              QStringLiteral("ALTER TABLE AcShare DROP COLUMN NGBill"),
              QStringLiteral("ALTER TABLE AcShare DROP COLUMN NPBill")});
    // Row count taken before the update, to check that adding columns keeps AcShare's rows.
    const int shareRows = count(old, QStringLiteral("AcShare"));
    const QString name2 = QStringLiteral("公司AC002");

    QList<UpdateRow> streamed;
    // Each row is passed to the callback as it is produced; the streamed rows must equal the
    // returned list, in order.
    auto first = dbupdate::updateDatabases(prompter, [&](const UpdateRow& r) { streamed << r; });
    ASSERT_TRUE(first) << first.error().detail.toStdString();
    const QString added = dbupdate::kAdded, there = dbupdate::kAlreadyAdded;
    // Rows go table by table, each with the template company and then AC002: the template already
    // has everything, while the aged copy gets NBkNM and RpSign added and AcShare updated; NBank,
    // emptied but present, counts as already there.
    const QList<UpdateRow> expected = {
        {kName1, "NBkNM.DB", there},
        {name2, "NBkNM.DB", added}, // pass 1 lays down NGetD too
        {kName1, "NBank.DB", there},
        {name2, "NBank.DB", there},
        {kName1, "NGetD.DB", there},
        {name2, "NGetD.DB", there},
        {kName1, "NPayD.DB", there},
        {name2, "NPayD.DB", there},
        {kName1, "CusData.DB", there},
        {name2, "CusData.DB", there},
        {kName1, "acShare.DB", dbupdate::kAlreadyUpdated},
        {name2, "acShare.DB", dbupdate::kUpdated},
        {kName1, "RpSign.DB", there},
        {name2, "RpSign.DB", added},
    };
    EXPECT_EQ(*first, expected);
    EXPECT_EQ(streamed, expected);

    // The shipped bank names come with the table; what the company had stays.
    EXPECT_EQ(count(old, QStringLiteral("NBKNM")), count(fx.companyDir(), QStringLiteral("NBKNM")));
    EXPECT_GT(count(old, QStringLiteral("NBKNM")), 0);
    // NBank keeps the one row the company had.
    EXPECT_EQ(count(old, QStringLiteral("NBank")), 1);
    EXPECT_EQ(count(old, QStringLiteral("AcShare")), shareRows);
    EXPECT_TRUE(shareColumns(old).contains(QStringLiteral("NGBill"), Qt::CaseInsensitive));
    EXPECT_TRUE(shareColumns(old).contains(QStringLiteral("NPBill"), Qt::CaseInsensitive));

    // A second run, without a callback, finds every table present and AcShare updated, and no
    // message is shown in either run.
    auto second = dbupdate::updateDatabases(prompter);
    ASSERT_TRUE(second);
    ASSERT_EQ(second->size(), expected.size());
    for (const UpdateRow& r : *second)
        EXPECT_EQ(r.outcome,
                  r.table == QStringLiteral("acShare.DB") ? dbupdate::kAlreadyUpdated : there)
            << r.company.toStdString() << " " << r.table.toStdString();
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(DatabaseUpdateTest, CompaniesWithoutAcShareOrDatabaseAndAHalfUpdatedAcShare) {
    // AC002 lacks only NPBill, AC003 has no AcShare, and AC004 is registered with no database.
    const QString half = addCompany(QStringLiteral("AC002"), QStringLiteral("Comp2"));
    age(half, {QStringLiteral("ALTER TABLE AcShare DROP COLUMN NPBill")});
    const QString noShare = addCompany(QStringLiteral("AC003"), QStringLiteral("Comp3"));
    age(noShare, {QStringLiteral("DROP TABLE AcShare")});
    const QString gone = addCompany(QStringLiteral("AC004"), QStringLiteral("Gone"), false);

    // The missing-AcShare message is expected once each for AC003 and AC004, in registry order.
    prompter.expectMessage(dbupdate::missingShareMessage(QStringLiteral("公司AC003")));
    prompter.expectMessage(dbupdate::missingShareMessage(QStringLiteral("公司AC004")));
    auto rows = dbupdate::updateDatabases(prompter);
    ASSERT_TRUE(rows) << rows.error().detail.toStdString();

    QStringList shareRows, goneRows;
    // Only the template and AC002 get an acShare row; AC004 gets six rows, all add-failed, and
    // none for acShare.
    for (const UpdateRow& r : *rows) {
        if (r.table == QStringLiteral("acShare.DB"))
            shareRows << r.company + u':' + r.outcome;
        if (r.company == QStringLiteral("公司AC004"))
            goneRows << r.outcome;
    }
    EXPECT_EQ(shareRows, QStringList({kName1 + u':' + dbupdate::kAlreadyUpdated,
                                      QStringLiteral("公司AC002:") + dbupdate::kAlreadyUpdated}));
    EXPECT_EQ(goneRows, QStringList(6, dbupdate::kAddFailed));
    // A company missing only NPBill is reported as already updated and stays without that column.
    EXPECT_FALSE(shareColumns(half).contains(QStringLiteral("NPBill"), Qt::CaseInsensitive));
    // Nothing was made for the company without a database.
    EXPECT_EQ(db::Database::openCompany(gone, db::OpenMode::AsIs).error().code,
              core::ErrorCode::NotFound);
}

TEST_F(DatabaseUpdateTest, AnEngineErrorStopsTheRunWithTheFailureMessage) {
    if (testing_support::onServer()) {
        // A server that cannot be reached (nothing listens on port 1).
        registerCompany(QStringLiteral("AC002"),
                        QStringLiteral("postgresql://127.0.0.1:1/ledgora_gone"));
    } else {
        // On disk, AC002 is registered without a copy, then its folder gets a company file of 4096
        // 'x' bytes, which the engine cannot open as a database.
        const QString broken = fx.installation().path(QStringLiteral("DB/Comp2"));
        addCompany(QStringLiteral("AC002"), QStringLiteral("Comp2"), false);
        ASSERT_TRUE(QDir().mkpath(broken));
        QFile file(QDir(broken).filePath(db::companyFileName()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
    }

    // The failure message is the only one expected.
    prompter.expectMessage(dbupdate::kUpdateFailed);
    QList<UpdateRow> streamed;
    auto rows = dbupdate::updateDatabases(prompter, [&](const UpdateRow& r) { streamed << r; });
    EXPECT_FALSE(rows);
    // Only the first row, for the template company, is streamed before the error stops the run,
    // and the result is an error.
    EXPECT_EQ(streamed, QList<UpdateRow>({{kName1, "NBkNM.DB", dbupdate::kAlreadyAdded}}));
}

TEST_F(DatabaseUpdateTest, AnEmptyRegistryGivesNoRowAndNoMessage) {
    // The overload that takes a registry is given an empty one, so no company is read from the
    // installation.
    auto rows = dbupdate::updateDatabases(db::Registry{}, prompter);
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->isEmpty());
    EXPECT_TRUE(prompter.messages().empty());
}

} // namespace
