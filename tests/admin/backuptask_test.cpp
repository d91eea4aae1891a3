// backuptask_test.cpp: the backup window's rules without the window: names, volume sizes,
// messages, the free-space and path checks, and cancelling while busy.

#include "admin/backuptask.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "admin/tjzbackupfile.h"
#include "tests/support/scriptedprompter.h"

using namespace admin;

namespace {

const QString kIoError = QStringLiteral("指定磁碟機代號或磁碟 I/O 錯誤\r請確認，作業終止...");

class BackupTaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        QDir(m_root.path()).mkpath(QStringLiteral("Comp1"));
        m_company = m_root.filePath(QStringLiteral("Comp1"));
        QFile f(QDir(m_company).filePath(QStringLiteral("notes.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(200000, 'n'));
        BackupTask::configure(m_archive);
    }

    QTemporaryDir m_root;
    QString m_company;
    testing_support::ScriptedPrompter m_prompter;
    TJzBackupFile m_archive{m_prompter};
    BackupTask m_task{m_archive, m_prompter, m_root.filePath(QStringLiteral("Comp1"))};
};

} // namespace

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
    EXPECT_EQ(m_archive.MaxSize(), 0) << "a large file system gets one volume";
    QFile::remove(QDir(m_company).filePath(QStringLiteral("notes.txt")));

    m_prompter.expectMessage(QStringLiteral("回存作業成功！請重新啟動系統！"));
    ASSERT_TRUE(m_task.restore(archive));
    EXPECT_EQ(QFileInfo(QDir(m_company).filePath(QStringLiteral("notes.txt"))).size(), 200000);

    m_prompter.expectMessage(QStringLiteral("回存作業失敗，請重試！"));
    EXPECT_FALSE(m_task.restore(m_root.filePath(QStringLiteral("missing.bck"))));
}

TEST_F(BackupTaskTest, ARelativeTargetGivesTheIoErrorBox) {
    m_prompter.expectMessage(kIoError);
    EXPECT_FALSE(m_task.backup(QStringLiteral("Backup1123.bck"), {}));
    EXPECT_FALSE(QFile::exists(QStringLiteral("Backup1123.bck")));
}

TEST_F(BackupTaskTest, CancelAsksOnlyWhileBusyAndEndsTheRunAsAFailure) {
    EXPECT_FALSE(m_task.cancel()); // idle: nothing asked
    m_archive.OnProgress = [this](TJzBackupFile&, const QString& file, TPercentage, bool&) {
        if (!file.isEmpty())
            m_task.cancel();
    };
    m_prompter.expectQuestion(QStringLiteral("是否確定放棄正在進行中的作業？"), shell::Answer::Yes);
    m_prompter.expectMessage(QStringLiteral("備份失敗，請重試！"));
    EXPECT_FALSE(m_task.backup(m_root.filePath(QStringLiteral("b.bck")), {}));
    EXPECT_EQ(m_task.status(), QStringLiteral("作業終止"));
}
