// backuptask_test.cpp: the backup window's rules without the window: names, volume sizes,
// messages, the free-space and path checks, and cancelling while busy.

#include "admin/backuptask.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "admin/tjzbackupfile.h"
#include "db/database.h"
#include "db/schema.h"
#include "shell/sessioncontext.h"
#include "tests/support/scriptedprompter.h"

using namespace admin;

namespace {

// The message expected when the backup target cannot be used at all. It is used by the
// relative-path test below.
const QString kIoError = QStringLiteral("指定磁碟機代號或磁碟 I/O 錯誤\r請確認，作業終止...");

// Each test gets a Comp1 directory with a 200000-byte notes.txt and a newly created company
// database. A backup therefore always has both a database and a plain file to carry.
class BackupTaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        QDir(m_root.path()).mkpath(QStringLiteral("Comp1"));
        m_company = m_root.filePath(QStringLiteral("Comp1"));
        QFile f(QDir(m_company).filePath(QStringLiteral("notes.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(200000, 'n'));
        auto db = db::Database::openCompany(m_company, db::OpenMode::Create);
        ASSERT_TRUE(db && db::ensureSchema(*db));
        // configure is applied to the shared archive object before any test runs a backup or
        // restore through it.
        BackupTask::configure(m_archive);
    }

    QTemporaryDir m_root;
    QString m_company;
    testing_support::ScriptedPrompter m_prompter;
    // Members are built in declaration order. m_archive needs m_prompter, and m_task needs
    // m_archive, m_prompter and m_root's path, so moving any of these lines above the one it
    // depends on would hand over an unconstructed member.
    TJzBackupFile m_archive{m_prompter};
    BackupTask m_task{m_archive, m_prompter, m_root.filePath(QStringLiteral("Comp1"))};
};

} // namespace

// The archive name takes the month and day of the date, so "20231123" gives "Backup1123". A size
// one byte above 147483648 gives 0, which means no split. 147483648 itself and 1457664 are used as
// the volume size.
TEST(BackupTaskRules, NamesTheArchiveAndSizesVolumesByFileSystem) {
    EXPECT_EQ(BackupTask::defaultArchiveName(QStringLiteral("20231123")),
              QStringLiteral("Backup1123"));
    EXPECT_EQ(BackupTask::volumeSizeFor(147483649), 0);
    EXPECT_EQ(BackupTask::volumeSizeFor(147483648), 147483648);
    EXPECT_EQ(BackupTask::volumeSizeFor(1457664), 1457664);
}

TEST_F(BackupTaskTest, BacksUpAndRestoresWithTheSystemsMessages) {
    const QString archive = m_root.filePath(QStringLiteral("Backup1123.bck"));
    m_prompter.expectMessage(QStringLiteral("備份成功，請標誌並妥為保管"));
    ASSERT_TRUE(m_task.backup(archive, QStringLiteral("月底")));
    // A MaxSize of 0 means the archive was written as one unsplit volume.
    EXPECT_EQ(m_archive.MaxSize(), 0) << "a large file system gets one volume";
    // Deleting notes.txt means that the 200000-byte size checked after the restore can only come
    // from the archive.
    QFile::remove(QDir(m_company).filePath(QStringLiteral("notes.txt")));

    QString title;
    // Passing nullptr skips the entry list and fills only the title. The question is rebuilt from
    // that title because the prompter matches the exact text.
    m_archive.ReadArchiveInfo(archive, nullptr, title);
    const QString question = m_task.restoreQuestion(archive, title);
    m_prompter.expectQuestion(question, shell::Answer::Yes);
    m_prompter.expectMessage(QStringLiteral("回存作業成功！請重新啟動系統！"));
    ASSERT_TRUE(m_task.restore(archive));
    EXPECT_EQ(QFileInfo(QDir(m_company).filePath(QStringLiteral("notes.txt"))).size(), 200000);
    // Besides its text, the success box must be of the Information kind.
    EXPECT_EQ(m_prompter.messages().back().kind, shell::MessageKind::Information);

    m_prompter.expectMessage(QStringLiteral("回存作業失敗，請重試！"));
    // A restore from an archive that does not exist fails with the retry message and asks no
    // question first.
    EXPECT_FALSE(m_task.restore(m_root.filePath(QStringLiteral("missing.bck"))));
}

TEST_F(BackupTaskTest, ARelativeTargetGivesTheIoErrorBox) {
    m_prompter.expectMessage(kIoError);
    EXPECT_FALSE(m_task.backup(QStringLiteral("Backup1123.bck"), {}));
    // Nothing may appear in the working directory under the relative name either.
    EXPECT_FALSE(QFile::exists(QStringLiteral("Backup1123.bck")));
}

TEST_F(BackupTaskTest, CancelAsksOnlyWhileBusyAndEndsTheRunAsAFailure) {
    // When the task is idle, cancel returns false without asking. If a question were asked here,
    // the prompter would meet one it was not told to expect.
    EXPECT_FALSE(m_task.cancel()); // idle: nothing asked
    // The hook cancels at the first progress report that names a file, so the task is busy when it
    // asks. Reports with an empty file name are passed over.
    m_archive.OnProgress = [this](TJzBackupFile&, const QString& file, TPercentage, bool&) {
        if (!file.isEmpty())
            m_task.cancel();
    };
    m_prompter.expectQuestion(QStringLiteral("是否確定放棄正在進行中的作業？"), shell::Answer::Yes);
    m_prompter.expectMessage(QStringLiteral("備份失敗，請重試！"));
    EXPECT_FALSE(m_task.backup(m_root.filePath(QStringLiteral("b.bck")), {}));
    // Answering Yes ends the run as a failure, and the status line shows the stop text.
    EXPECT_EQ(m_task.status(), QStringLiteral("作業終止"));
}

TEST_F(BackupTaskTest, AFailedBackupLeavesThePreviousArchiveAtItsPath) {
    const QString archive = m_root.filePath(QStringLiteral("Backup1123.bck"));
    m_prompter.allowAnyMessages();
    ASSERT_TRUE(m_task.backup(archive, QStringLiteral("上週")));
    QFile previous(archive);
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    const QByteArray good = previous.readAll();
    previous.close();

    // Stopped half way (as a failing disk or a cancel would), after the first chunk.
    m_archive.OnProgress = [](TJzBackupFile&, const QString& file, TPercentage, bool& go) {
        if (!file.isEmpty())
            go = false;
    };
    EXPECT_FALSE(m_task.backup(archive, QStringLiteral("本週")));
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_EQ(previous.readAll(), good);
    // Comp1 is a directory, so the Files filter leaves only the kept archive. Any half-written
    // replacement would show up as a second entry.
    EXPECT_EQ(QDir(m_root.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("Backup1123.bck")})
        << "no temporary file is left beside it";
}

TEST_F(BackupTaskTest, TargetsOverFilesTheSystemKeepsAreRefusedBeforeAnythingIsWritten) {
    const QDir data(m_company);
    QFile db(data.filePath(QStringLiteral("company.db")));
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    const QByteArray live = db.readAll();
    db.close();
    ASSERT_TRUE(QFile::link(data.filePath(QStringLiteral("company.db")),
                            m_root.filePath(QStringLiteral("link.bck"))));
    // The targets are the live database, a plain file in the data directory, a WAL side name in
    // another case outside it, a system.db in another directory, and a symlink to the live
    // database.
    const QString targets[] = {
        data.filePath(QStringLiteral("company.db")),
        data.filePath(QStringLiteral("notes.txt")),
        m_root.filePath(QStringLiteral("COMPANY.DB-wal")),
        m_root.filePath(QStringLiteral("elsewhere/system.db")),
        m_root.filePath(QStringLiteral("link.bck")),
    };
    m_prompter.allowAnyMessages();
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        // Clearing the prompter before each target makes front() and back() the first and last
        // messages of this target alone.
        m_prompter.clear();
        EXPECT_FALSE(m_task.backup(target, {}));
        ASSERT_FALSE(m_prompter.messages().empty());
        EXPECT_TRUE(
            m_prompter.messages().front().text.startsWith(QStringLiteral("備份檔不可存放於")));
        EXPECT_EQ(m_prompter.messages().back().text, QStringLiteral("備份失敗，請重試！"));
    }
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    EXPECT_EQ(db.readAll(), live);
    EXPECT_EQ(QFileInfo(data.filePath(QStringLiteral("notes.txt"))).size(), 200000);
    // Refusal happens before any write, so even the side-file name was never created.
    EXPECT_FALSE(QFile::exists(m_root.filePath(QStringLiteral("COMPANY.DB-wal"))));

    // Nor a new archive in the data directory: the next backup would take it in.
    m_prompter.clear();
    EXPECT_FALSE(m_task.backup(data.filePath(QStringLiteral("Backup1123.bck")), {}));
    EXPECT_FALSE(QFile::exists(data.filePath(QStringLiteral("Backup1123.bck"))));
}

// The company is replaced only after the user saw which archive replaces which company, and
// Enter alone (the default) replaces nothing.
TEST_F(BackupTaskTest, TheRestoreShowsTheArchiveAndTheCompanyAndDefaultsToNo) {
    const QString archive = m_root.filePath(QStringLiteral("Backup1123.bck"));
    m_prompter.expectMessage(QStringLiteral("備份成功，請標誌並妥為保管"));
    ASSERT_TRUE(m_task.backup(archive, QStringLiteral("月底")));
    QFile::remove(QDir(m_company).filePath(QStringLiteral("notes.txt")));
    shell::SessionContext session;
    session.CurrentCompanyId = QStringLiteral("AC001");
    session.CurrentCompanyName = QStringLiteral("甲公司");
    m_task.setCompany(session);

    QString title;
    m_archive.ReadArchiveInfo(archive, nullptr, title);
    const QString question = m_task.restoreQuestion(archive, title);
    // The question must show the native archive path, the title, the archive's modification time
    // to the minute, the size with the file count, and the signed-in company's ID and name with
    // its directory.
    for (const QString& shown :
         {QDir::toNativeSeparators(archive), QStringLiteral("備份標題：月底"),
          QFileInfo(archive).lastModified().toString(QStringLiteral("yyyy/MM/dd hh:mm")),
          QStringLiteral(" KB，共 %1 個檔案").arg(m_archive.FileCount()),
          QStringLiteral("AC001 甲公司（") + m_company})
        EXPECT_TRUE(question.contains(shown)) << shown.toStdString();
    m_prompter.expectQuestion(question, shell::Answer::No);
    EXPECT_FALSE(m_task.restore(archive));
    // The question's default button is No, so pressing Enter alone replaces nothing.
    EXPECT_EQ(m_prompter.defaultAnswerOf(question), shell::Answer::No);
    // notes.txt is still missing, which shows that nothing from the archive was written.
    EXPECT_FALSE(QFile::exists(QDir(m_company).filePath(QStringLiteral("notes.txt"))));
}
