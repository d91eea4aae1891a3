// installation_test.cpp: a fresh installation, its template company, registry and aliases,
// the copy of missing template tables, and opening companies through the registry.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include "db/companyregistry.h"
#include "db/database.h"
#include "db/engineconfig.h"
#include "db/installation.h"
#include "db/passwordhash.h"
#include "db/schema.h"
#include "db/templatecompany.h"
#include "platform/big5.h"
#include "tests/support/tempinstallation.h"

using namespace db;

namespace {

// Each test gets a fresh temporary installation, built with password "s3cret" on 2024-05-06, and
// an open connection to its template company.
class InstallationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hash iteration count is set before createInstallation, so the demo user's hash
        // checked below is built with it.
        setPasswordIterations(10);
        auto made = createInstallation(m_inst.root(), QStringLiteral("s3cret"), QDate(2024, 5, 6));
        ASSERT_TRUE(made) << made.error().detail.toStdString();
        // A fresh tree gives Created. RunningAgainChangesNothing shows that a second call gives
        // AlreadyThere.
        EXPECT_EQ(*made, InstallOutcome::Created);
        auto db = Database::openCompany(templateCompanyIn(m_inst.root()));
        ASSERT_TRUE(db) << db.error().detail.toStdString();
        // The connection is optional so it can be filled only after the checks pass, and closed
        // with reset() before installation runs again.
        m_company.emplace(std::move(db).value());
    }

    // Returns the first column of the first row. If the statement fails, it also records a test
    // failure; on failure or no rows it returns an invalid QVariant, whose toInt() is 0.
    QVariant scalar(const QString& statement) {
        auto q = m_company->exec(statement);
        EXPECT_TRUE(q) << (q ? "" : q.error().detail.toStdString());
        return q && q->next() ? q->value(0) : QVariant();
    }

    testing_support::TempInstallation m_inst;
    std::optional<Database> m_company;
};

} // namespace

// For each scope, the table columns stored in the file at that scope's directory must equal the
// catalogue's field names. The scope picks the template, work or system directory.
TEST_F(InstallationTest, EveryTableHasTheCatalogueColumns) {
    for (TableScope scope : {TableScope::Company, TableScope::Work, TableScope::System}) {
        const QString dir = scope == TableScope::Company ? templateCompanyIn(m_inst.root())
                            : scope == TableScope::Work  ? workDirectoryIn(m_inst.root())
                                                         : systemDirectoryIn(m_inst.root());
        auto db = Database::open(scope, dir);
        ASSERT_TRUE(db);
        for (const TableDef* t : tablesOf(scope))
            EXPECT_EQ(storedColumns(*db, t->name), t->fieldNames()) << t->name.toStdString();
    }
}

// Tables shipped with rows and tables shipped empty are counted together. A missing table makes
// scalar fail and read as 0.
TEST_F(InstallationTest, TemplateCompanyHoldsTheShippedRows) {
    struct Count {
        const char* table;
        int rows;
    };
    for (const Count& c :
         {Count{"AcSBJH", 80}, Count{"AcSBJD", 138}, Count{"AcParam", 1}, Count{"AcShare", 1},
          Count{"SysID", 1}, Count{"User", 1}, Count{"Powr", 1}, Count{"Depart", 1},
          Count{"AcNOTH", 0}, Count{"AcACC", 0}, Count{"Rpsign", 0}})
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT count(*) FROM ") + quoted(QString::fromLatin1(c.table)))
                .toInt(),
            c.rows)
            << c.table;
    // NBKNM is only bounded from below, so adding rows to it keeps this test passing.
    EXPECT_GT(scalar(QStringLiteral("SELECT count(*) FROM NBKNM")).toInt(), 30);
    // NowY and CloseY carry the year of the date given in SetUp (2024). Both months read "01" even
    // though that date is in May.
    EXPECT_EQ(
        scalar(QStringLiteral(
                   "SELECT NowY || '/' || CloseY || '/' || CloseM || '/' || StartM FROM AcParam"))
            .toString(),
        QStringLiteral("2024/2024/01/01"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DeptName FROM Depart WHERE Deptno = '000'")).toString(),
              QString::fromUtf8("全公司"));
    // All six permission columns of the demo user must be 1, which makes their sum 6.
    EXPECT_EQ(
        scalar(
            QStringLiteral(
                "SELECT PF + PU + PR + PQ + PC + PM FROM Powr WHERE Id = 'TAVRO' AND SID = 'ac'"))
            .toInt(),
        6);
}

// The stored value must verify against the password passed to createInstallation without
// containing it as text.
TEST_F(InstallationTest, DemoUserPasswordIsStoredOnlyAsAHash) {
    const QString stored =
        scalar(QStringLiteral("SELECT PsWd FROM \"user\" WHERE ID = 'TAVRO' AND Sys = '1'"))
            .toString();
    EXPECT_TRUE(verifyPassword(QStringLiteral("s3cret"), stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("s3cret")));
    // The template's own demo password is non-empty and does not verify. The stored hash therefore
    // comes from the password passed in, not the shipped one.
    EXPECT_FALSE(verifyPassword(templateSettings().demoPassword, stored));
    EXPECT_FALSE(templateSettings().demoPassword.isEmpty());
}

// Group codes are 1 to 3 characters long, and the first character is the class, "1" to "8". Only
// the three-character groups are collected, since accounts below must belong to one of them.
TEST_F(InstallationTest, ChartOfAccountsKeepsTheCodeRules) {
    auto groups = m_company->exec(QStringLiteral("SELECT num_p, num_0 FROM AcSBJH"));
    ASSERT_TRUE(groups);
    QStringList threeCharGroups;
    while (groups->next()) {
        const QString p = groups->value(0).toString(), g = groups->value(1).toString();
        EXPECT_TRUE(g.size() >= 1 && g.size() <= 3) << g.toStdString();
        EXPECT_EQ(p, g.left(1));
        EXPECT_TRUE(p >= u"1" && p <= u"8");
        if (g.size() == 3)
            threeCharGroups << g;
    }
    // Of the two-character groups, exactly "71" and "72" must be present.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM AcSBJH WHERE num_0 IN ('71', '72')")).toInt(),
        2);

    auto accounts = m_company->exec(
        QStringLiteral("SELECT num_0, num_1, num_2, detail, dptma, CName FROM AcSBJD"));
    ASSERT_TRUE(accounts);
    while (accounts->next()) {
        const QString g = accounts->value(0).toString(), a = accounts->value(1).toString();
        SCOPED_TRACE(a.toStdString());
        EXPECT_TRUE(threeCharGroups.contains(g));
        // For example, group "111" may hold account "1111", but not "111" itself, because an
        // account must be longer than 3.
        EXPECT_TRUE(a.startsWith(g) && a.size() > 3);
        // Every account name must pass the Big5 length check.
        EXPECT_EQ(platform::big5LengthChecked(accounts->value(5).toString()).ok(), true);
    }
    // Every account has its "000" row; "detail" is set exactly on those with sub-accounts,
    // and sub-accounts share the department flag of their account.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM AcSBJD s WHERE s.num_2 <> '000' AND NOT EXISTS "
                              "(SELECT 1 FROM AcSBJD g WHERE g.num_1 = s.num_1 AND g.num_2 = '000' "
                              "AND g.detail = 1 AND g.dptma = s.dptma)"))
            .toInt(),
        0);
    // This is the converse of the query above: a "000" row with detail = 1 must have at least one
    // sub-account.
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT count(*) FROM AcSBJD g WHERE g.num_2 = '000' AND g.detail = 1 AND "
                         "NOT EXISTS "
                         "(SELECT 1 FROM AcSBJD s WHERE s.num_1 = g.num_1 AND s.num_2 <> '000')"))
                  .toInt(),
              0);
    // The parameters name real accounts: cash in class 1, BE and LBE in class 3.
    EXPECT_EQ(
        scalar(QStringLiteral(
                   "SELECT count(*) FROM AcParam p JOIN AcSBJD a ON a.num_1 IN (p.Dnum1, p.Cnum1, "
                   "p.BE, p.LBE) "
                   "AND a.num_2 = CASE a.num_1 WHEN p.BE THEN p.BEnum2 WHEN p.LBE THEN p.LBEnum2 "
                   "WHEN p.Dnum1 THEN p.Dnum2 ELSE p.Cnum2 END AND a.detail = 0"))
            .toInt(),
        3);
    // Taking the first character of BE, LBE and Dnum1 gives "331", the classes named in the
    // comment above.
    EXPECT_EQ(
        scalar(
            QStringLiteral(
                "SELECT substr(BE, 1, 1) || substr(LBE, 1, 1) || substr(Dnum1, 1, 1) FROM AcParam"))
            .toString(),
        QStringLiteral("331"));
}

// The three aliases written at install time point at the system, template-company and work
// directories.
TEST_F(InstallationTest, RegistryAndAliasesPointAtTheInstallation) {
    auto config = EngineConfig::load();
    ASSERT_TRUE(config);
    EXPECT_EQ(*config->aliasDirectory(QStringLiteral("AccSysData")),
              systemDirectoryIn(m_inst.root()));
    EXPECT_EQ(*config->aliasDirectory(QStringLiteral("AccData")), templateCompanyIn(m_inst.root()));
    EXPECT_EQ(*config->aliasDirectory(QStringLiteral("AccDataTemp")),
              workDirectoryIn(m_inst.root()));

    auto registry = readRegistry();
    ASSERT_TRUE(registry) << registry.error().detail.toStdString();
    ASSERT_EQ(registry->companies.size(), 1);
    const RegisteredCompany& c = registry->companies.first();
    EXPECT_EQ(c.record.ID, QStringLiteral("AC001"));
    // The registry keeps the relative entry as stored. The resolved directory is compared through
    // canonicalPath so that differences in path spelling do not matter.
    EXPECT_EQ(c.record.Directory, QStringLiteral("\\DB\\Comp1"));
    EXPECT_EQ(c.record.Cdate, QStringLiteral("20240506"));
    EXPECT_EQ(QDir(c.directory).canonicalPath(),
              QDir(templateCompanyIn(m_inst.root())).canonicalPath());

    // Alias lookup ignores case, and the connection takes the System scope from the alias.
    auto opened = Database::openAlias(QStringLiteral("accsysdata"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->scope(), TableScope::System);
    // A directory given as the second argument is used in place of the alias's own.
    auto overridden = Database::openAlias(QStringLiteral("AccData"), c.directory);
    ASSERT_TRUE(overridden);
    auto missing = Database::openAlias(QStringLiteral("NoSuchAlias"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, core::ErrorCode::NotFound);
}

// A second run with another password and date must leave the template company file byte for byte
// unchanged and leave no ".staging" folders behind.
TEST_F(InstallationTest, RunningAgainChangesNothing) {
    const QString file = QDir(templateCompanyIn(m_inst.root())).filePath(companyFileName());
    const QByteArray before = [&] {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    m_company.reset();
    auto again = createInstallation(m_inst.root(), QStringLiteral("other"), QDate(2030, 1, 1));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, InstallOutcome::AlreadyThere);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_TRUE(QDir(templateCompanyIn(m_inst.root()))
                    .entryList({QStringLiteral(".staging*")}, QDir::Dirs | QDir::Hidden)
                    .isEmpty());
}

TEST_F(InstallationTest, MissingTemplateTablesAreCopiedAndExistingOnesKept) {
    const QString target = m_inst.path(QStringLiteral("DB/Comp2"));
    ASSERT_TRUE(QDir().mkpath(target));
    auto whole = copyMissingTemplateTables(templateCompanyIn(m_inst.root()), target);
    ASSERT_TRUE(whole) << whole.error().detail.toStdString();
    // Into an empty folder, every company table of the catalogue is copied.
    EXPECT_EQ(whole->size(), tablesOf(TableScope::Company).size());

    auto second = Database::openCompany(target);
    ASSERT_TRUE(second);
    // Depart is emptied of its only row while AcSBJH is dropped. A second copy then recreates only
    // the missing AcSBJH with its 80 rows.
    ASSERT_TRUE(second->remove(QStringLiteral("Depart"),
                               {{QStringLiteral("Deptno"), QStringLiteral("000")}}));
    ASSERT_TRUE(second->exec(QStringLiteral("DROP TABLE AcSBJH")));
    auto partial = copyMissingTemplateTables(templateCompanyIn(m_inst.root()), target);
    ASSERT_TRUE(partial);
    EXPECT_EQ(*partial, QStringList{QStringLiteral("AcSBJH")});
    auto q = second->exec(
        QStringLiteral("SELECT (SELECT count(*) FROM AcSBJH), (SELECT count(*) FROM Depart)"));
    ASSERT_TRUE(q && q->next());
    EXPECT_EQ(q->value(0).toInt(), 80);
    EXPECT_EQ(q->value(1).toInt(), 0); // an existing table is never refilled

    // A target folder that does not exist gives NotFound.
    auto noTarget = copyMissingTemplateTables(templateCompanyIn(m_inst.root()),
                                              m_inst.path(QStringLiteral("nope")));
    ASSERT_FALSE(noTarget);
    EXPECT_EQ(noTarget.error().code, core::ErrorCode::NotFound);
}
