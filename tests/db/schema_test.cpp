// schema_test.cpp: tables made from the catalogue, and upgrades of older databases.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "db/database.h"
#include "db/schema.h"
#include "tests/support/testengine.h"

using namespace db;

// The company also on the server (pg run), where names are stored folded to lower case.
TEST(Schema, EveryScopeGetsEveryTableInCatalogueFieldOrder) {
    QTemporaryDir dir;
    // The Company scope opens at the scratch location, which may be a server database. The Work
    // and System scopes share the temporary folder.
    testing_support::ScratchLocation company;
    for (TableScope scope : {TableScope::Company, TableScope::Work, TableScope::System}) {
        auto db = Database::open(scope, scope == TableScope::Company ? company.path() : dir.path(),
                                 OpenMode::Create);
        ASSERT_TRUE(db);
        // On a fresh database, ensureSchema must create exactly one table for each catalogue table
        // of the scope, stored in catalogue field order, and record kSchemaVersion.
        auto changes = ensureSchema(*db);
        ASSERT_TRUE(changes) << changes.error().detail.toStdString();
        EXPECT_EQ(changes->tablesCreated.size(), tablesOf(scope).size());
        for (const TableDef* t : tablesOf(scope))
            EXPECT_EQ(storedColumns(*db, t->name), t->fieldNames()) << t->name.toStdString();
        EXPECT_EQ(*schemaVersion(*db), kSchemaVersion);
        // A second run over a schema that is already current must report no change, so
        // ensureSchema can be run on every open.
        auto again = ensureSchema(*db);
        ASSERT_TRUE(again);
        EXPECT_FALSE(again->changed());
    }
}

TEST(Schema, AddsMissingTablesAndFieldsAndKeepsRows) {
    QTemporaryDir dir;
    auto db = Database::openCompany(dir.path(), OpenMode::Create);
    ASSERT_TRUE(db);
    // An older layout: AcShare without NGBill/NPBill, no Rpsign at all.
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE AcShare (Fyear INTEGER, Fdate INTEGER, "
                                        "DateSign TEXT, Dollar TEXT)")));
    // One row is stored before the upgrade. After ensureSchema, Dollar must still read 'NT' and
    // the added NGBill column must read back as empty text, so upgrades add columns in place and
    // keep the data.
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO AcShare (Dollar) VALUES ('NT')")));
    // missingTables reports only absent tables. AcShare exists with fields missing, so it is not
    // listed, while Rpsign is.
    auto missing = missingTables(*db);
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->contains(QStringLiteral("Rpsign")));
    EXPECT_FALSE(missing->contains(QStringLiteral("AcShare")));

    auto changes = ensureSchema(*db);
    ASSERT_TRUE(changes) << changes.error().detail.toStdString();
    EXPECT_TRUE(changes->tablesCreated.contains(QStringLiteral("Rpsign")));
    EXPECT_TRUE(changes->fieldsAdded.contains(QStringLiteral("AcShare.NGBill")));
    // After the upgrade, the stored AcShare columns must match the catalogue order, not the
    // four-column order of the hand-made table.
    EXPECT_EQ(storedColumns(*db, QStringLiteral("AcShare")), findTable(u"AcShare")->fieldNames());
    auto q = db->exec(QStringLiteral("SELECT Dollar, NGBill FROM AcShare"));
    ASSERT_TRUE(q && q->next());
    EXPECT_EQ(q->value(0).toString(), QStringLiteral("NT"));
    EXPECT_EQ(q->value(1).toString(), QString());
    EXPECT_TRUE(missingTables(*db)->isEmpty());
}

TEST(Schema, CaseInsensitiveLookUpUsesAnIndex) {
    QTemporaryDir dir;
    auto db = Database::openCompany(dir.path(), OpenMode::Create);
    ASSERT_TRUE(db && ensureSchema(*db));
    // Column 3 of SQLite's EXPLAIN QUERY PLAN output is the detail text. It must name
    // AcNOTH_noteno_ci, so the created schema holds an index that serves a comparison of
    // upper(noteno), not a full scan.
    auto plan = db->exec(
        QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM AcNOTH WHERE upper(noteno) = upper(:n)"),
        {{QStringLiteral("n"), QStringLiteral("x")}});
    ASSERT_TRUE(plan && plan->next());
    EXPECT_TRUE(plan->value(3).toString().contains(QStringLiteral("AcNOTH_noteno_ci")))
        << plan->value(3).toString().toStdString();
}
