// journalmode_test.cpp: a company connection's write-ahead log and what it keeps durable,
// and which file systems count as another machine's.

#include "db/journalmode.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "db/database.h"
#include "db/schema.h"

using namespace db;

namespace {

QString pragma(Database& db, const char* name) {
    auto q = db.exec(QStringLiteral("PRAGMA %1").arg(QLatin1String(name)));
    return q && q->next() ? q->value(0).toString() : QStringLiteral("?");
}

} // namespace

// A company connection uses WAL with synchronous = 2 (FULL) and the project's auto-checkpoint
// size. A work connection on the same folder keeps SQLite's "delete" journal.
TEST(JournalMode, ACompanyConnectionLogsAheadAndFlushesEveryCommitTheOthersDoNot) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto company = Database::openCompany(dir.path(), OpenMode::Create);
    ASSERT_TRUE(company) << company.error().detail.toStdString();
    EXPECT_EQ(pragma(*company, "journal_mode"), QStringLiteral("wal"));
    EXPECT_EQ(pragma(*company, "synchronous"), QStringLiteral("2")); // FULL
    EXPECT_EQ(pragma(*company, "wal_autocheckpoint"), QString::number(kAutoCheckpointPages));

    auto work = Database::openWork(dir.path(), OpenMode::Create);
    ASSERT_TRUE(work);
    EXPECT_EQ(pragma(*work, "journal_mode"), QStringLiteral("delete"));
}

// The insert's commit stays in the "-wal" file, yet a second connection already reads the row.
// finish() ends the reader's statement first, because a read still using the log would keep
// Truncate from emptying it to 0 bytes.
TEST(JournalMode, CommittedRowsInTheLogSurviveAndACheckpointEmptiesIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString wal = QDir(dir.path()).filePath(companyFileName() + QStringLiteral("-wal"));
    auto writer = Database::openCompany(dir.path(), OpenMode::Create);
    ASSERT_TRUE(writer);
    ASSERT_TRUE(ensureSchema(*writer));
    ASSERT_TRUE(writer->insert(QStringLiteral("AcNOTH"),
                               {{QStringLiteral("notedef"), QStringLiteral("T")},
                                {QStringLiteral("noteno"), QStringLiteral("T00000001")},
                                {QStringLiteral("notedate"), QStringLiteral("20240105")}}));
    EXPECT_GT(QFileInfo(wal).size(), 0) << "the commit sits in the log";

    auto reader = Database::openCompany(dir.path());
    ASSERT_TRUE(reader);
    auto q = reader->exec(QStringLiteral("SELECT count(*) FROM AcNOTH"));
    ASSERT_TRUE(q && q->next());
    EXPECT_EQ(q->value(0).toInt(), 1);
    q->finish();

    ASSERT_TRUE(checkpoint(*writer, CheckpointMode::Truncate));
    EXPECT_EQ(QFileInfo(wal).size(), 0);
}

// Matching on type names ignores case ("SMBFS" counts), and "fuse.sshfs" counts as network while
// local types such as tmpfs do not.
TEST(JournalMode, NetworkFileSystemsAreTold) {
    const struct {
        const char* type;
        bool network;
    } cases[] = {{"ext4", false}, {"xfs", false},  {"tmpfs", false}, {"btrfs", false},
                 {"apfs", false}, {"nfs", true},   {"nfs4", true},   {"cifs", true},
                 {"smb3", true},  {"SMBFS", true}, {"9p", true},     {"fuse.sshfs", true}};
    for (const auto& c : cases)
        EXPECT_EQ(isNetworkFileSystem(c.type), c.network) << c.type;
}
