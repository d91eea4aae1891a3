// backup_test.cpp: backup, archive-info and restore of the signed-in company from the
// command line: confirmations, the system's messages, exit codes, and the data coming back;
// targets and archives that would destroy the company, and a restore under another run.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "db/database.h"
#include "shell/companylock.h"
#include "tests/admin/archivebytes.h"
#include "tests/cli/clirunner.h"
#include "tests/support/companyfixture.h"
#include "tests/support/testengine.h"

namespace {

using cli_test::CliRun;

// Each test works on its own fresh template company, with archives written into the installation
// directory outside the company's data.
class BackupCliTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fx.isValid()) << fx.error().toStdString(); }

    // The options come first, then the demo user's credentials, then the command.
    CliRun cli(const QStringList& global, const QStringList& command) {
        return cli_test::runCli(fx,
                                global +
                                    QStringList{QStringLiteral("--user"), fx.demoUserId(),
                                                QStringLiteral("--password"), fx.demoPassword()} +
                                    command);
    }
    // A connection of its own: a restore replaces the database file under older ones.
    int departments() {
        // Returns -1 when the company cannot be opened or counted, so a broken database never
        // compares equal to a real count.
        auto db = db::Database::openCompany(fx.companyDir());
        auto q = db ? db->exec(QStringLiteral("SELECT count(*) FROM Depart"))
                    : core::Result<QSqlQuery>(db.error());
        return q && q->next() ? q->value(0).toInt() : -1;
    }

    // A file of the installation outside the company's data.
    QString beside(const QString& name) { return fx.installation().path(name); }

    testing_support::CompanyFixture fx;
};

} // namespace

// Without --yes the run declines with 1 and writes no archive; with --yes and a title the backup
// succeeds.
TEST_F(BackupCliTest, BacksUpListsAndRestoresTheCompany) {
    const QString archive = beside(QStringLiteral("Backup1123.bck"));
    const CliRun declined = cli({}, {QStringLiteral("backup"), QStringLiteral("--out"), archive});
    EXPECT_EQ(declined.code, 1);
    EXPECT_TRUE(declined.err.contains(QStringLiteral("請先結束"))) << declined.err.toStdString();
    EXPECT_FALSE(QFile::exists(archive));

    const CliRun made =
        cli({QStringLiteral("--yes")}, {QStringLiteral("backup"), QStringLiteral("--out"), archive,
                                        QStringLiteral("--title"), QStringLiteral("月底")});
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    EXPECT_TRUE(made.err.endsWith(QStringLiteral("備份成功，請標誌並妥為保管\n")));

    // archive-info runs without signing in. Its output is five tab-separated lines: the title, the
    // file count of 1 and the company.db entry.
    const CliRun info = cli_test::runCli(fx, {QStringLiteral("archive-info"), archive});
    ASSERT_EQ(info.code, 0) << info.err.toStdString();
    const QStringList lines = info.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << info.out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("檔案標題\t月底"));
    EXPECT_EQ(lines[2], QStringLiteral("檔案數\t1"));
    EXPECT_TRUE(lines[4].contains(QStringLiteral("/company.db\t")));

    // Departments are deleted through the fixture's connection; the restore must bring back the
    // original count, read over a fresh connection.
    const int before = departments();
    ASSERT_TRUE(fx.company().exec(QStringLiteral("DELETE FROM Depart")));
    ASSERT_EQ(departments(), 0);
    const CliRun restored = cli({}, {QStringLiteral("restore"), archive, QStringLiteral("--yes")});
    ASSERT_EQ(restored.code, 0) << restored.err.toStdString();
    EXPECT_TRUE(restored.err.endsWith(QStringLiteral("回存作業成功！請重新啟動系統！\n")));
    EXPECT_EQ(departments(), before);
}

TEST_F(BackupCliTest, ADamagedOrMissingArchiveIsRefused) {
    const int before = departments();
    const QString damaged = beside(QStringLiteral("bad.bck"));
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Header, then "FILE:LIST" whose block has a foreign marker.
    f.write(QByteArray("\x02\0\0\0ab\0\0\0\0\x01\0\0\0\x09\0\0\0FILE:LIST\0\0\0\0XYZ\0", 34));
    f.close();
    // The damaged archive is refused with its exact message, and a missing file fails with some
    // error text.
    const CliRun info = cli_test::runCli(fx, {QStringLiteral("archive-info"), damaged});
    EXPECT_EQ(info.code, 1);
    EXPECT_EQ(info.err, QStringLiteral("不正確的檔案記錄形式\n"));
    const CliRun missing =
        cli_test::runCli(fx, {QStringLiteral("archive-info"), damaged + QStringLiteral(".none")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_FALSE(missing.err.isEmpty());

    // The damaged archive is refused before anything is written, so the department count stays the
    // same.
    const CliRun restored = cli({QStringLiteral("--yes")}, {QStringLiteral("restore"), damaged});
    EXPECT_EQ(restored.code, 1);
    EXPECT_TRUE(restored.err.endsWith(
        QStringLiteral("指定磁碟機代號或磁碟 I/O 錯誤\n請確認，作業終止...\n")))
        << restored.err.toStdString();
    EXPECT_EQ(departments(), before) << "the company database is untouched";
}

namespace {

// An unreadable or missing file yields a fixed marker rather than empty bytes, so before-and-after
// comparisons still mean something.
QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
}

} // namespace

// A backup aimed at the company's or the system's own database file must fail with 1 and leave
// both files byte for byte unchanged. On a server both targets are the system database.
TEST_F(BackupCliTest, ABackupAimedAtTheSystemsOwnDatabasesIsRefusedAndLeavesThemWhole) {
    const QString system = QDir(fx.systemDir()).filePath(QStringLiteral("system.db"));
    // A server company has no database file to aim at.
    const QString company = testing_support::onServer()
                                ? system
                                : QDir(fx.companyDir()).filePath(QStringLiteral("company.db"));
    const QByteArray companyBefore = contentOf(company);
    const QByteArray systemBefore = contentOf(system);
    for (const QString& target : {company, system}) {
        const CliRun made = cli({QStringLiteral("--yes")},
                                {QStringLiteral("backup"), QStringLiteral("--out"), target});
        EXPECT_EQ(made.code, 1);
        EXPECT_TRUE(made.err.contains(QStringLiteral("備份檔不可存放於")))
            << made.err.toStdString();
        EXPECT_TRUE(made.err.endsWith(QStringLiteral("備份失敗，請重試！\n")));
    }
    EXPECT_EQ(contentOf(company), companyBefore);
    EXPECT_EQ(contentOf(system), systemBefore);
    // Signing in still works after both refusals.
    EXPECT_EQ(cli({}, {QStringLiteral("whoami")}).code, 0);
}

// Each case writes an archive with one header, one entry, one zlib block and an end marker. The
// entry is a non-database company.db, an empty one, or a lone journal. Every restore must fail
// with 1 and keep the sign-in and the department count.
TEST_F(BackupCliTest, UnsoundArchivesLeaveTheCompanySigningInWithItsData) {
    const int before = departments();
    ASSERT_GT(before, 0);
    struct Case {
        const char* name;
        QByteArray entry;
        QList<QByteArray> content;
    } cases[] = {
        {"garbage company.db", "company.db", {"not a database at all"}},
        {"empty company.db", "company.db", {}},
        {"lone journal", "company.db-journal", {QByteArray(4096, 'j')}},
    };
    const QString path = beside(QStringLiteral("hostile.bck"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ArchiveBytes a;
        a.header(QStringLiteral("x"), 0, 1).entry(c.entry, 0).zlibBlock(c.content).end();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(a.bytes);
        f.close();
        const CliRun restored = cli({QStringLiteral("--yes")}, {QStringLiteral("restore"), path});
        EXPECT_EQ(restored.code, 1);
        EXPECT_TRUE(restored.err.endsWith(QStringLiteral("回存作業失敗，請重試！\n")))
            << restored.err.toStdString();
        EXPECT_EQ(cli({}, {QStringLiteral("whoami")}).code, 0);
        EXPECT_EQ(departments(), before);
    }
    // With a file-based company, the journal from the last case must not be left in the company
    // directory.
    if (!testing_support::onServer()) {
        EXPECT_FALSE(
            QFile::exists(QDir(fx.companyDir()).filePath(QStringLiteral("company.db-journal"))));
    }
}

// `otherRun` holds a shared lock on the company until the test ends, so the restore is refused
// with 1 and the company-in-use text.
TEST_F(BackupCliTest, ARestoreIsRefusedWhileAnotherRunIsSignedIn) {
    const QString archive = beside(QStringLiteral("Backup1123.bck"));
    ASSERT_EQ(
        cli({QStringLiteral("--yes")}, {QStringLiteral("backup"), QStringLiteral("--out"), archive})
            .code,
        0);
    const auto otherRun = shell::CompanyLock::shared(fx.companyDir());
    ASSERT_TRUE(otherRun);
    const CliRun restored = cli({QStringLiteral("--yes")}, {QStringLiteral("restore"), archive});
    EXPECT_EQ(restored.code, 1);
    EXPECT_TRUE(restored.err.contains(shell::companyInUseText())) << restored.err.toStdString();
}
