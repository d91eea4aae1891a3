// companybackup_test.cpp: a company directory backed up while another connection writes,
// restored over a changed company, and archives a restore must refuse whole.

#include "admin/companybackup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "admin/tjzbackupfile.h"
#include "db/database.h"
#include "db/schema.h"
#include "db/transaction.h"
#include "shell/companylock.h"
#include "tests/admin/archivebytes.h"
#include "tests/support/scriptedprompter.h"

using namespace admin;

namespace {

// Each test starts with Comp1 holding the schema and vouchers T00000001 to T00000012. The archive
// path sits beside Comp1, outside the company directory.
class CompanyBackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        QDir(m_root.path()).mkpath(QStringLiteral("Comp1"));
        m_company = m_root.filePath(QStringLiteral("Comp1"));
        m_archivePath = m_root.filePath(QStringLiteral("Backup1123.bck"));
        auto db = db::Database::openCompany(m_company, db::OpenMode::Create);
        ASSERT_TRUE(db) << db.error().detail.toStdString();
        ASSERT_TRUE(db::ensureSchema(*db));
        for (int i = 1; i <= 12; ++i)
            ASSERT_TRUE(addVoucher(*db, i));
    }

    // The voucher number is "T" followed by the serial zero-padded to 8 digits, so serial 7 gives
    // "T00000007". The result carries the inserted row's id or the error.
    static core::Result<qint64> addVoucher(db::Database& db, int serial) {
        return db.insert(
            QStringLiteral("AcNOTH"),
            {{QStringLiteral("notedef"), QStringLiteral("T")},
             {QStringLiteral("noteno"), QStringLiteral("T%1").arg(serial, 8, 10, QLatin1Char('0'))},
             {QStringLiteral("notedate"), QStringLiteral("20231123")}});
    }

    // Each call opens a new connection, so it sees only committed rows. An unopenable directory
    // yields a one-item sentinel list, so comparing it with real voucher lists fails visibly
    // instead of matching an empty list.
    static QStringList vouchers(const QString& dir) {
        auto db = db::Database::openCompany(dir);
        if (!db)
            return {QStringLiteral("cannot open")};
        auto q = db->exec(QStringLiteral("SELECT noteno FROM AcNOTH ORDER BY noteno"));
        QStringList numbers;
        while (q && q->next())
            numbers << q->value(0).toString();
        return numbers;
    }

    // Writes raw bytes straight into the company directory, bypassing the database.
    void put(const QString& name, const QByteArray& data) {
        QFile f(QDir(m_company).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    QTemporaryDir m_root;
    QString m_company, m_archivePath;
    testing_support::ScriptedPrompter m_prompter;
    TJzBackupFile m_archive{m_prompter};
};

} // namespace

TEST_F(CompanyBackupTest, ArchivesACommittedSnapshotWhileAnotherConnectionWrites) {
    const QStringList committed = vouchers(m_company);
    auto writer = db::Database::openCompany(m_company);
    ASSERT_TRUE(writer);
    // BEGIN IMMEDIATE holds the write lock, so voucher 99 sits uncommitted in the WAL while the
    // backup reads.
    ASSERT_TRUE(writer->exec(QStringLiteral("BEGIN IMMEDIATE")));
    ASSERT_TRUE(addVoucher(*writer, 99)); // not committed while the backup runs
    ASSERT_TRUE(QFile::exists(QDir(m_company).filePath(QStringLiteral("company.db-wal"))));
    ASSERT_TRUE(QFile::exists(QDir(m_company).filePath(QStringLiteral("company.db-shm"))));
    put(QStringLiteral("notes.txt"), "kept");

    // The Result carries errors, and its bool is false for a run that did not complete. Both have
    // to hold.
    const auto made = backupCompanyDirectory(m_archive, m_company, m_archivePath);
    ASSERT_TRUE(made) << made.error().detail.toStdString();
    ASSERT_TRUE(*made);
    // The commit comes only after the backup, so the archive can hold only the state from before
    // voucher 99.
    ASSERT_TRUE(writer->exec(QStringLiteral("COMMIT")));
    EXPECT_FALSE(m_archive.SourceOf) << "the hook is put back";

    QStringList ids;
    QString title;
    m_archive.ReadArchiveInfo(m_archivePath, &ids, title);
    // The WAL and shared-memory files are not stored, only the database and notes.txt. Stored
    // names carry the directory in lower case followed by a tab.
    ASSERT_EQ(ids.size(), 2) << ids.join(u'\n').toStdString();
    EXPECT_TRUE(ids[0].contains(QStringLiteral("/comp1/company.db\t")));
    EXPECT_TRUE(ids[1].contains(QStringLiteral("/comp1/notes.txt\t")));

    const QString elsewhere = m_root.filePath(QStringLiteral("Comp2"));
    // Comp2 does not exist yet, and the restore creates it.
    ASSERT_TRUE(*restoreCompanyDirectory(m_archive, m_archivePath, elsewhere));
    EXPECT_EQ(vouchers(elsewhere), committed);
    auto check = db::Database::openCompany(elsewhere);
    ASSERT_TRUE(check);
    // integrity_check returns a single row "ok" for a sound database.
    auto ok = check->exec(QStringLiteral("PRAGMA integrity_check"));
    ASSERT_TRUE(ok && ok->next());
    EXPECT_EQ(ok->value(0).toString(), QStringLiteral("ok"));
}

TEST_F(CompanyBackupTest, ABackupHoldsEveryVoucherCommittedOnlyToTheLog) {
    auto writer = db::Database::openCompany(m_company); // kept open: nothing is folded in
    ASSERT_TRUE(writer);
    for (int i = 40; i < 45; ++i)
        ASSERT_TRUE(addVoucher(*writer, i));
    // A non-empty WAL shows that vouchers 40 to 44 live only in the log, not yet in company.db.
    ASSERT_GT(QFileInfo(QDir(m_company).filePath(QStringLiteral("company.db-wal"))).size(), 0);
    const QStringList committed = vouchers(m_company);
    // The fixture's 12 vouchers plus the five added here make 17.
    ASSERT_EQ(committed.size(), 17);

    ASSERT_TRUE(*backupCompanyDirectory(m_archive, m_company, m_archivePath));
    const QString elsewhere = m_root.filePath(QStringLiteral("Comp2"));
    ASSERT_TRUE(*restoreCompanyDirectory(m_archive, m_archivePath, elsewhere));
    EXPECT_EQ(vouchers(elsewhere), committed);
}

TEST_F(CompanyBackupTest, RestoreOverAChangedCompanyBringsBackEveryVoucher) {
    const QStringList before = vouchers(m_company);
    ASSERT_TRUE(*backupCompanyDirectory(m_archive, m_company, m_archivePath));
    QByteArray changes; // the log of the changed database, as a crash would leave it
    {
        auto db = db::Database::openCompany(m_company);
        ASSERT_TRUE(db);
        // Deletes T00000001 to T00000004 and then adds T00000077, so the live set differs from the
        // archived one both ways.
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM AcNOTH WHERE noteno < 'T00000005'")));
        ASSERT_TRUE(addVoucher(*db, 77));
        QFile wal(QDir(m_company).filePath(QStringLiteral("company.db-wal")));
        ASSERT_TRUE(wal.open(QIODevice::ReadOnly));
        changes = wal.readAll();
    }
    ASSERT_FALSE(changes.isEmpty());
    ASSERT_NE(vouchers(m_company), before);
    // The log is written back after the connection closed, with a zeroed journal beside it. If
    // either survived the restore, opening the database could replay them over the restored file.
    put(QStringLiteral("company.db-wal"), changes);
    put(QStringLiteral("company.db-journal"), QByteArray(512, '\0'));

    ASSERT_TRUE(*restoreCompanyDirectory(m_archive, m_archivePath, m_company));
    for (const char* side : {"company.db-journal", "company.db-wal", "company.db-shm"})
        EXPECT_FALSE(QFile::exists(QDir(m_company).filePath(QLatin1String(side)))) << side;
    EXPECT_EQ(vouchers(m_company), before);
}

// --- Archives that must replace nothing ---

namespace {

using testing_support::ArchiveBytes;

// One entry to put in a crafted archive: the stored name exactly as written, and its bytes.
struct CraftedFile {
    QByteArray name;
    QByteArray content;
};

class CraftedRestoreTest : public CompanyBackupTest {
protected:
    // An archive of `files` as another system may have written it (any names, any case).
    QString craft(const QList<CraftedFile>& files) {
        ArchiveBytes a;
        a.header(QStringLiteral("t"), 0, qint32(files.size()));
        for (const CraftedFile& f : files) {
            QList<QByteArray> parts;
            for (qsizetype at = 0; at < f.content.size(); at += 16384)
                parts << f.content.mid(at, 16384);
            a.entry(f.name, 0).zlibBlock(parts);
        }
        a.end();
        const QString path = m_root.filePath(QStringLiteral("crafted.bck"));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(a.bytes);
        return path;
    }
    // The current company.db bytes, used to put a sound database into a crafted archive.
    QByteArray companyBytes() {
        QFile f(QDir(m_company).filePath(QStringLiteral("company.db")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // Directories and hidden files are listed too, so a planted temporary folder or dot file would
    // also break the comparison.
    QStringList liveFiles() {
        return QDir(m_company).entryList(
            QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

} // namespace

TEST_F(CraftedRestoreTest, UnsoundArchivesAreRefusedAndReplaceNothing) {
    put(QStringLiteral("notes.txt"), "kept");
    const QStringList before = vouchers(m_company);
    const QStringList files = liveFiles();
    // reason is a substring that the refusal's detail text must contain for that case.
    struct Case {
        const char* name;
        QList<CraftedFile> files;
        const char* reason;
    } cases[] = {
        {"garbage company.db", {{"company.db", "this is no database"}}, "已損壞"},
        {"empty company.db", {{"company.db", ""}}, "不含本系統的資料表"},
        {"lone journal", {{"company.db-journal", QByteArray(4096, 'j')}}, "暫存檔"},
        {"side file in any case after a sound database",
         {{"company.db", companyBytes()}, {"notes.txt", "new"}, {"Company.DB-WAL", "w"}},
         "暫存檔"},
        {"no company.db", {{"notes.txt", "new"}}, "沒有公司資料庫"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto done = restoreCompanyDirectory(m_archive, craft(c.files), m_company);
        ASSERT_FALSE(done);
        // Every crafted case fails with the Refused code, not a general failure.
        EXPECT_EQ(done.error().code, core::ErrorCode::Refused);
        EXPECT_TRUE(done.error().detail.contains(QString::fromUtf8(c.reason)))
            << done.error().detail.toStdString();
        EXPECT_EQ(liveFiles(), files) << "nothing planted, nothing left behind";
        EXPECT_EQ(vouchers(m_company), before);
        QFile notes(QDir(m_company).filePath(QStringLiteral("notes.txt")));
        ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
        EXPECT_EQ(notes.readAll(), "kept");
    }
}

// Stored names with a drive path in mixed case land on the lower-case live files. Voucher 77 is
// added after the bytes were taken, so its absence shows that the archived database replaced the
// live one.
TEST_F(CraftedRestoreTest, StoredNamesReplaceTheLiveFilesWhateverTheirCase) {
    put(QStringLiteral("notes.txt"), "old");
    const QByteArray archived = companyBytes();
    {
        auto db = db::Database::openCompany(m_company);
        ASSERT_TRUE(db);
        ASSERT_TRUE(addVoucher(*db, 77));
    }
    const QString path =
        craft({{"C:\\ACC\\DATA\\COMPANY.DB", archived}, {"C:\\ACC\\DATA\\Notes.TXT", "new"}});
    const auto done = restoreCompanyDirectory(m_archive, path, m_company);
    ASSERT_TRUE(done) << done.error().detail.toStdString();
    ASSERT_TRUE(*done);
    // Exactly two files remain, so the mixed-case names did not create second copies beside the
    // live ones.
    EXPECT_EQ(liveFiles(),
              (QStringList{QStringLiteral("company.db"), QStringLiteral("notes.txt")}));
    EXPECT_FALSE(vouchers(m_company).contains(QStringLiteral("T00000077")));
    QFile notes(QDir(m_company).filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), "new");
}

TEST_F(CompanyBackupTest, ARestoreIsRefusedWhileSomeoneIsSignedIn) {
    ASSERT_TRUE(*backupCompanyDirectory(m_archive, m_company, m_archivePath));
    const QStringList before = vouchers(m_company);
    {
        auto db = db::Database::openCompany(m_company);
        ASSERT_TRUE(db);
        ASSERT_TRUE(addVoucher(*db, 77));
    }
    {
        // A shared lock stands for a signed-in user. While it is held the restore fails as Busy,
        // and voucher 77 remains.
        auto signedIn = shell::CompanyLock::shared(m_company);
        ASSERT_TRUE(signedIn);
        const auto done = restoreCompanyDirectory(m_archive, m_archivePath, m_company);
        ASSERT_FALSE(done);
        EXPECT_EQ(done.error().code, core::ErrorCode::Busy);
        EXPECT_EQ(done.error().detail, shell::companyInUseText());
        EXPECT_TRUE(vouchers(m_company).contains(QStringLiteral("T00000077")));
    }
    {
        // ... and nobody signs in while a restore holds the company.
        auto restoring = shell::CompanyLock::exclusive(m_company);
        // While the exclusive lock is held, a shared lock is refused, with the restoring text
        // rather than the in-use text.
        ASSERT_TRUE(restoring);
        const auto signingIn = shell::CompanyLock::shared(m_company);
        ASSERT_FALSE(signingIn);
        EXPECT_EQ(signingIn.error().detail, shell::companyRestoringText());
    }
    // With both locks released, the same restore succeeds and returns the vouchers from before 77
    // was added.
    ASSERT_TRUE(*restoreCompanyDirectory(m_archive, m_archivePath, m_company));
    EXPECT_EQ(vouchers(m_company), before);
}
