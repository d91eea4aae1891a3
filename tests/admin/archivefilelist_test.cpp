// archivefilelist_test.cpp: which files a backup's masks take.

#include "admin/archivefilelist.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace admin::archive;

namespace {

class FileListTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // Creates an empty file, with any missing directories, and returns its absolute path.
    QString put(const QString& relative) {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return QFileInfo(path).absoluteFilePath();
    }
    // Paths relative to the temporary directory, in the list's own order.
    QStringList names(const QList<ListedFile>& files) {
        QStringList n;
        for (const ListedFile& f : files)
            n << QDir(m_dir.path()).relativeFilePath(f.path);
        return n;
    }
    QTemporaryDir m_dir;
};

} // namespace

// The *.* mask takes files with no dot and hidden files too, but not the subdirectory's files or
// the archive being written; a.db comes before B.db regardless of case.
TEST_F(FileListTest, TakesEveryFileOfTheDirectoryButTheArchiveItself) {
    put(QStringLiteral("B.db"));
    put(QStringLiteral("a.db"));
    put(QStringLiteral(".hidden"));
    put(QStringLiteral("noext"));
    put(QStringLiteral("sub/c.db"));
    const QString archive = put(QStringLiteral("Backup.bck"));
    const auto files = buildFileList({m_dir.path() + QStringLiteral("/*.*")}, archive, false);
    EXPECT_EQ(names(files), (QStringList{".hidden", "a.db", "B.db", "noext"}));
    // Opened as found, stored in lower case.
    EXPECT_TRUE(files.at(2).path.endsWith(QStringLiteral("/B.db")));
    EXPECT_EQ(files.at(2).name, files.at(2).path.toLower());
}

// The /S switch recurses; the second mask finds a.db again but it is listed once, and the switch
// may be lower case; with *.db only a.db is taken, since sub does not match the pattern.
TEST_F(FileListTest, SearchesSubdirectoriesWithTheSwitchAndListsAFileOnce) {
    put(QStringLiteral("a.db"));
    put(QStringLiteral("sub/c.db"));
    put(QStringLiteral("sub/deeper/d.db"));
    put(QStringLiteral("sub/e.txt"));
    const QString mask = m_dir.path() + QStringLiteral("/*.*");
    const auto files = buildFileList({mask + QStringLiteral(" /S"), mask}, QString(), false);
    EXPECT_EQ(names(files), (QStringList{"a.db", "sub/c.db", "sub/deeper/d.db", "sub/e.txt"}));
    const auto dbOnly =
        buildFileList({m_dir.path() + QStringLiteral("/*.db /s")}, QString(), false);
    EXPECT_EQ(names(dbOnly), QStringList{"a.db"}) << "a directory must match the pattern too";
}
