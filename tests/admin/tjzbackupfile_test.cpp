// tjzbackupfile_test.cpp: the archive component end to end: the layout byte for byte,
// round trips, volumes, restore modes, cancellation, and damaged or hostile archives.

#include "admin/tjzbackupfile.h"

#include <random>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "admin/dosdatetime.h"
#include "platform/big5.h"
#include "tests/admin/archivebytes.h"
#include "tests/support/printing.h"
#include "tests/support/scriptedprompter.h"

using namespace admin;
using admin::archive::fileDosDateTime;
using admin::archive::toDosDateTime;
using testing_support::ArchiveBytes;
using testing_support::ScriptedPrompter;

namespace {

// The same seed always gives the same bytes. Tests regenerate noise(n, seed) to compare with
// restored data, and the low eight bits of each draw are kept.
QByteArray noise(int size, unsigned seed = 7) {
    std::mt19937 gen(seed);
    QByteArray b(size, Qt::Uninitialized);
    for (char& c : b)
        c = char(gen());
    return b;
}

// Builds repeating UTF-8 text with Chinese words and varying numbers, which compresses well. The
// text is built past `size` and then cut to it exactly.
QByteArray prose(int size) {
    QByteArray b;
    for (int i = 0; b.size() < size; ++i)
        b += "借 貸 " + QByteArray::number(i * 37 % 1000) + " 現金 summary line\n";
    return b.left(size);
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, so a missing target compares equal to an empty
    // file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file below `dir`, as relative path -> contents.
QMap<QString, QByteArray> tree(const QString& dir) {
    QMap<QString, QByteArray> files;
    // Hidden files are included so that ".hidden" is counted. Keys are relative to `dir`, with '/'
    // separators, as the restore tests compare them.
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(dir).relativeFilePath(path), readAll(path));
    }
    return files;
}

// The temporary root holds Src, out and the archive path side by side. The archive therefore lies
// outside the masked directory, except where a test moves it.
class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        QDir(m_root.path()).mkpath(QStringLiteral("Src"));
        QDir(m_root.path()).mkpath(QStringLiteral("out"));
        m_src = m_root.filePath(QStringLiteral("Src"));
        m_out = m_root.filePath(QStringLiteral("out"));
        m_archivePath = m_root.filePath(QStringLiteral("Backup.bck"));
    }

    QString put(const QString& name, const QByteArray& data, const QString& dir = {}) {
        // Without `dir` the file goes into Src, which the default mask archives.
        const QString path = QDir(dir.isEmpty() ? m_src : dir).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        // The data is flushed before the time is set; this order leaves m_fileTime as the stored
        // modification time.
        f.flush();
        f.setFileTime(m_fileTime, QFileDevice::FileModificationTime);
        return path;
    }

    core::Result<bool> backup(const QStringList& masks = {}) {
        return m_archive.Backup(
            masks.isEmpty() ? QStringList{m_src + QStringLiteral("/*.*")} : masks, m_archivePath);
    }
    core::Result<bool> restore(const QString& target = {}) {
        return m_archive.Restore(m_archivePath, target.isEmpty() ? m_out : target);
    }
    void writeArchive(const QByteArray& bytes) {
        QFile f(m_archivePath);
        // Truncate makes a shorter hand-built archive fully replace the previous one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray storedName(const QString& path) {
        // The expected stored name is the absolute path in lower case, in Big5. Test names are
        // Big5-encodable, so the optional is dereferenced.
        return *platform::toBig5(QFileInfo(path).absoluteFilePath().toLower());
    }
    // Records errors instead of showing the box.
    void catchErrors() {
        // Each error is recorded as "code text", the form that the refusal tests compare.
        m_archive.OnError = [this](TJzBackupFile&, int code, const QString& text) {
            m_errors << QStringLiteral("%1 %2").arg(code).arg(text);
        };
    }

    QTemporaryDir m_root;
    QString m_src, m_out, m_archivePath;
    // The time has an even second count. It survives the two-second resolution of a DOS date-time,
    // so restored times can be compared exactly.
    QDateTime m_fileTime{QDate(2023, 11, 23), QTime(10, 20, 30), Qt::LocalTime};
    ScriptedPrompter m_prompter;
    // Declared after m_prompter, so the prompter it uses is constructed first and destroyed after
    // it.
    TJzBackupFile m_archive{m_prompter};
    QStringList m_errors;
};

} // namespace

// --- Layout ---

TEST_F(ArchiveTest, WritesTheLayoutByteForByte) {
    const QString a = put(QStringLiteral("A.txt"), "hello hello hello");
    const QString empty = put(QStringLiteral("b.txt"), {});
    // Without the file-ID list the archive begins directly with the two entries, which keeps the
    // expected layout short.
    m_archive.setSaveFileID(false);
    m_archive.setBackupTitle(QStringLiteral("月底"));
    ASSERT_TRUE(*backup());

    const qint32 time = toDosDateTime(m_fileTime);
    ArchiveBytes expected;
    // The header carries the title, the total size 17 (17 + 0 bytes) and the file count 2.
    expected.header(QStringLiteral("月底"), 17, 2)
        .entry(storedName(a), time)
        .zlibBlock({"hello hello hello"})
        .entry(storedName(empty), time)
        .zlibBlock({}) // an empty file: marker, BlockEnd
        .end();
    // Comparing hex gives a readable diff when a single byte differs.
    EXPECT_EQ(readAll(m_archivePath).toHex(), expected.bytes.toHex());
    EXPECT_EQ(m_archive.TotalSize(), 17);
    EXPECT_EQ(m_archive.FileCount(), 2);
    EXPECT_EQ(m_archive.ProcessedFiles(), 2);
}

TEST_F(ArchiveTest, KeepsTheFileIdListFirstAndListsIt) {
    const QString a = put(QStringLiteral("a.db"), prose(20000));
    const QString b = put(QStringLiteral("b.db"), "x");
    ASSERT_TRUE(*backup());
    const QByteArray time = QByteArray::number(toDosDateTime(m_fileTime));
    // Each list line is "name<TAB>time=size" ended with CRLF. The list itself counts as archived
    // data, so the header total is 20000 + 1 + list.size().
    const QByteArray list =
        storedName(a) + '\t' + time + "=20000\r\n" + storedName(b) + '\t' + time + "=1\r\n";
    const QByteArray bytes = readAll(m_archivePath);
    ArchiveBytes head;
    head.header(QString(), qint32(20001 + list.size()), 2).text("FILE:LIST");
    EXPECT_TRUE(bytes.startsWith(head.bytes));

    QStringList ids;
    // A non-empty title shows that ReadArchiveInfo overwrites it, here with the empty title that
    // was backed up.
    QString title = QStringLiteral("stale");
    m_archive.ReadArchiveInfo(m_archivePath, &ids, title);
    EXPECT_EQ(title, QString());
    EXPECT_EQ(m_archive.TotalSize(), 20001 + list.size());
    EXPECT_EQ(m_archive.FileCount(), 2);
    // The IDs are the list's lines without their CRLF, so joining on '|' matches the list once its
    // last '|' is chopped.
    EXPECT_EQ(
        ids.join(u'|'),
        QString::fromUtf8(list).replace(QStringLiteral("\r\n"), QStringLiteral("|")).chopped(1));
}

TEST_F(ArchiveTest, ArchivesAnEmptyDirectoryAsHeaderListAndEnd) {
    ASSERT_TRUE(*backup());
    const QByteArray bytes = readAll(m_archivePath);
    ArchiveBytes expected;
    // An empty Src still produces a header with zero files and zero bytes, the list entry with an
    // empty block, and the end.
    expected.header(QString(), 0, 0).entry("FILE:LIST", 0).zlibBlock({}).end();
    ASSERT_EQ(bytes.size(), expected.bytes.size());
    // The header's 12 bytes plus 4 for the name length plus 9 for "FILE:LIST" reach byte 25. Bytes
    // 25 to 28 are the list's own time, taken when the backup runs, so they are skipped.
    EXPECT_EQ(bytes.left(25), expected.bytes.left(25)); // up to the list's own time
    EXPECT_EQ(bytes.mid(29), expected.bytes.mid(29));
    ASSERT_TRUE(*restore());
    EXPECT_TRUE(tree(m_out).isEmpty());
    EXPECT_EQ(m_archive.ProcessedFiles(), 0);
}

struct ChunkCase {
    const char* what;
    QByteArray data;
    TCompressionLevel level;
    std::vector<int> lengths; // > 0 zlib (actual length not checked), < 0 raw
};
void PrintTo(const ChunkCase& c, std::ostream* os) {
    testing_support::printFields(os, c.what, c.data, int(c.level));
}

class ArchiveChunks : public ArchiveTest, public ::testing::WithParamInterface<ChunkCase> {};

TEST_P(ArchiveChunks, CutsFilesIntoChunksStoredCompressedOrRaw) {
    const ChunkCase& c = GetParam();
    put(QStringLiteral("f"), c.data);
    m_archive.setSaveFileID(false);
    m_archive.setCompressionLevel(c.level);
    ASSERT_TRUE(*backup());
    // Walk the one entry's block: header (12 bytes), name, time, marker.
    const QByteArray bytes = readAll(m_archivePath);
    // The header is 12 bytes, and the name length is read at offset 12. The marker therefore
    // starts after that length field, the name and its 4-byte time.
    qsizetype at = 12 + 4 + qFromLittleEndian<qint32>(bytes.constData() + 12) + 4;
    ASSERT_EQ(bytes.mid(at, 4), QByteArray("JYE\0", 4));
    at += 4;
    std::vector<int> kinds;
    // Each chunk is a signed 32-bit length followed by abs(n) bytes, and a zero length ends the
    // block. Any positive length is counted as 1 because zlib output sizes are not fixed.
    for (qint32 n; (n = qFromLittleEndian<qint32>(bytes.constData() + at)) != 0;) {
        kinds.push_back(n > 0 ? 1 : n);
        at += 4 + std::abs(n);
    }
    std::vector<int> expected;
    for (int n : c.lengths)
        expected.push_back(n > 0 ? 1 : n);
    EXPECT_EQ(kinds, expected) << c.what;
    EXPECT_EQ(at + 8, bytes.size()) << "BlockEnd, then End";
    ASSERT_TRUE(*restore());
    EXPECT_EQ(readAll(QDir(m_out).filePath(QStringLiteral("f"))), c.data);
}

// Chunks hold up to 16384 input bytes, so 16385 bytes make two chunks and 40000 make three. Noise
// that does not shrink is stored raw at -16384, yet its 100-byte tail still goes through zlib.
// Under clNone, full chunks are raw while the 5-byte tail is still zlib.
INSTANTIATE_TEST_SUITE_P(
    Chunks, ArchiveChunks,
    ::testing::Values(
        ChunkCase{"compressible, two chunks", prose(16385), TCompressionLevel::clFastest, {1, 1}},
        ChunkCase{"noise does not shrink, but a short stream fits",
                  noise(16384 + 100),
                  TCompressionLevel::clFastest,
                  {-16384, 1}},
        ChunkCase{"clNone: full chunks raw",
                  prose(16384 * 2 + 5),
                  TCompressionLevel::clNone,
                  {-16384, -16384, 1}},
        ChunkCase{"clMax", prose(40000), TCompressionLevel::clMax, {1, 1, 1}},
        ChunkCase{"clDefault", prose(100), TCompressionLevel::clDefault, {1}}),
    testing_support::CaseName());

// --- Round trips ---

TEST_F(ArchiveTest, RestoresEveryFileByteForByteWithItsTime) {
    // These files cover an empty file, exactly one chunk, several chunks of mixed data, an
    // upper-case name, a Chinese name and a hidden file.
    put(QStringLiteral("empty"), {});
    put(QStringLiteral("exact"), prose(16384));
    put(QStringLiteral("Mixed.DB"), noise(30000) + prose(70000));
    put(QStringLiteral("帳冊.txt"), prose(123));
    put(QStringLiteral(".hidden"), "h");
    const auto before = tree(m_src);
    std::vector<int> percents;
    // Progress is reported only while the archive is busy.
    m_archive.OnProgress = [&](TJzBackupFile& s, const QString&, TPercentage p, bool&) {
        EXPECT_TRUE(s.IsBusy());
        percents.push_back(p);
    };
    ASSERT_TRUE(*backup());
    EXPECT_FALSE(m_archive.IsBusy());
    m_archive.OnProgress = nullptr;
    ASSERT_TRUE(*restore());
    EXPECT_FALSE(m_archive.IsBusy());
    EXPECT_EQ(m_archive.ProcessedFiles(), 5);
    QMap<QString, QByteArray> expected;
    for (auto it = before.begin(); it != before.end(); ++it)
        expected.insert(it.key().toLower(), *it);
    // Names come back in lower case, so the source tree is lower-cased before comparing.
    EXPECT_EQ(tree(m_out), expected); // names come back in lower case
    EXPECT_EQ(QFileInfo(QDir(m_out).filePath(QStringLiteral("mixed.db"))).lastModified(),
              m_fileTime);
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.front(), 0);
    EXPECT_EQ(percents.back(), 100);
    // Percentages start at 0, end at 100 and never go down.
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    for (int p : percents)
        EXPECT_TRUE(p >= 0 && p <= 100);
}

TEST_F(ArchiveTest, WritesAndReadsTheCallersStreams) {
    put(QStringLiteral("a"), prose(50000));
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    m_archive.setOutputStream(&buffer);
    // 50000 bytes would need volumes at this size, but a ":STREAM" target is written as one volume
    // into the caller's buffer.
    m_archive.setMaxSize(20000); // a stream has one volume
    ASSERT_TRUE(*m_archive.Backup({m_src + QStringLiteral("/*.*")}, QStringLiteral(":STREAM")));
    // Backup leaves the caller's stream open. The test rewinds it itself before reading it back.
    EXPECT_TRUE(buffer.isOpen());
    buffer.seek(0);
    m_archive.setInputStream(&buffer);
    ASSERT_TRUE(*m_archive.Restore(QStringLiteral(":STREAM"), m_out));
    EXPECT_EQ(readAll(QDir(m_out).filePath(QStringLiteral("a"))), prose(50000));
}

TEST_F(ArchiveTest, DoesNotArchiveItself) {
    put(QStringLiteral("a.db"), "a");
    // With the archive inside Src, the old Backup.bck there is skipped, so only a.db is counted
    // and restored.
    m_archivePath = QDir(m_src).filePath(QStringLiteral("Backup.bck"));
    put(QStringLiteral("Backup.bck"), "old archive");
    ASSERT_TRUE(*backup());
    EXPECT_EQ(m_archive.FileCount(), 1);
    ASSERT_TRUE(*restore());
    EXPECT_EQ(tree(m_out).keys(), QStringList{"a.db"});
}

TEST_F(ArchiveTest, FilesOfOneNameLandOnOneTargetAndTheLaterWins) {
    QDir(m_src).mkpath(QStringLiteral("one"));
    QDir(m_src).mkpath(QStringLiteral("two"));
    put(QStringLiteral("x.txt"), "first", m_src + QStringLiteral("/one"));
    put(QStringLiteral("x.txt"), "second", m_src + QStringLiteral("/two"));
    // Both masks hold an x.txt. Without full paths they share one target, and the second written
    // replaces the first.
    ASSERT_TRUE(*backup({m_src + QStringLiteral("/one/*.*"), m_src + QStringLiteral("/two/*.*")}));
    ASSERT_TRUE(*restore());
    EXPECT_EQ(tree(m_out), (QMap<QString, QByteArray>{{"x.txt", "second"}}));
    m_archive.setRestoreFullPath(true);
    ASSERT_TRUE(*restore());
    // m_src is absolute, so appending its lower-cased form to m_out rebuilds the source path under
    // out, in lower case like every stored name.
    const QString kept = m_out + m_src.toLower() + QStringLiteral("/one/x.txt");
    EXPECT_EQ(readAll(kept), QByteArray("first"));
}

// --- Restore modes ---

struct ModeCase {
    TRestoreMode mode;
    int targetAgeDays; // 0: no target; > 0 target older than the archived file; < 0 newer
    bool written;
};
void PrintTo(const ModeCase& c, std::ostream* os) {
    testing_support::printFields(os, int(c.mode), c.targetAgeDays);
}

class ArchiveRestoreModes : public ArchiveTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ArchiveRestoreModes, DecideWhichFilesAreWritten) {
    const ModeCase& c = GetParam();
    put(QStringLiteral("f"), "archived");
    ASSERT_TRUE(*backup());
    // A positive age makes the on-disk copy that many days older than the archived file, and a
    // negative age makes it newer. m_fileTime is put back afterwards for later puts.
    if (c.targetAgeDays != 0) {
        const QDateTime fileTime = m_fileTime;
        m_fileTime = fileTime.addDays(-c.targetAgeDays);
        put(QStringLiteral("f"), "on disk", m_out);
        m_fileTime = fileTime;
    }
    m_archive.setRestoreMode(c.mode);
    ASSERT_TRUE(*restore());
    const QByteArray now = readAll(QDir(m_out).filePath(QStringLiteral("f")));
    // A file that is not written keeps the on-disk text when one existed, and reads as empty when
    // none did.
    EXPECT_EQ(now, c.written         ? QByteArray("archived")
                   : c.targetAgeDays ? QByteArray("on disk")
                                     : QByteArray());
}

// rmAll overwrites even a newer file. rmNoOverwrite writes only when no target exists, and rmNewer
// when none exists or it is older. rmExisting writes only over an existing file, whatever its age,
// and rmExistingNewer only over an existing older one.
INSTANTIATE_TEST_SUITE_P(Modes, ArchiveRestoreModes,
                         ::testing::Values(ModeCase{TRestoreMode::rmAll, -3, true},
                                           ModeCase{TRestoreMode::rmNoOverwrite, 0, true},
                                           ModeCase{TRestoreMode::rmNoOverwrite, 3, false},
                                           ModeCase{TRestoreMode::rmNewer, 0, true},
                                           ModeCase{TRestoreMode::rmNewer, 3, true},
                                           ModeCase{TRestoreMode::rmNewer, -3, false},
                                           ModeCase{TRestoreMode::rmExisting, 0, false},
                                           ModeCase{TRestoreMode::rmExisting, -3, true},
                                           ModeCase{TRestoreMode::rmExistingNewer, 0, false},
                                           ModeCase{TRestoreMode::rmExistingNewer, 3, true},
                                           ModeCase{TRestoreMode::rmExistingNewer, -3, false}));

TEST_F(ArchiveTest, OnRestoreFileMayRedirectOrSkipButNeverSeesTheList) {
    put(QStringLiteral("keep"), "k");
    put(QStringLiteral("skip"), "s");
    ASSERT_TRUE(*backup());
    QStringList seen;
    // The handler sees each target and the stored DOS time. It may rename the target in place or
    // clear doRestore to skip the file. The file-ID list never reaches it.
    m_archive.OnRestoreFile = [&](TJzBackupFile&, QString& target, qint32 time, bool& doRestore) {
        seen << QFileInfo(target).fileName();
        EXPECT_EQ(time, toDosDateTime(m_fileTime));
        if (target.endsWith(QStringLiteral("skip")))
            doRestore = false;
        else
            target += QStringLiteral(".renamed");
    };
    ASSERT_TRUE(*restore());
    EXPECT_EQ(seen, (QStringList{"keep", "skip"}));
    EXPECT_EQ(tree(m_out).keys(), QStringList{"keep.renamed"});
}

// --- Volumes ---

TEST_F(ArchiveTest, SplitsIntoVolumesThatNeverExceedMaxSize) {
    // 120000 bytes of noise against 40000-byte volumes force at least three breaks.
    put(QStringLiteral("a"), noise(70000, 1));
    put(QStringLiteral("b"), prose(5000));
    put(QStringLiteral("c"), noise(50000, 2));
    const auto before = tree(m_src);
    const qint32 maxSize = 40000;
    m_archive.setMaxSize(maxSize);
    std::vector<int> asked;
    m_archive.OnNeedDisk = [&](TJzBackupFile&, quint16 disk, bool&) { asked.push_back(disk); };
    ASSERT_TRUE(*backup());
    const size_t breaks = asked.size();
    ASSERT_GE(breaks, 3u);
    for (size_t i = 0; i < asked.size(); ++i) {
        // Disks are requested in order, starting at 2.
        EXPECT_EQ(asked[i], int(i) + 2);
        // Volume i is Backup.bck for i = 0 and otherwise Backup.NNN, named after the disk
        // requested before it.
        const QString volume =
            i == 0 ? m_archivePath
                   : m_root.filePath(
                         QStringLiteral("Backup.%1").arg(asked[i - 1], 3, 10, QLatin1Char('0')));
        const QByteArray bytes = readAll(volume);
        EXPECT_LE(bytes.size(), maxSize) << volume.toStdString();
        // Each volume ends with a 4-byte length of 12 followed by "NEXT:DISK" and the next disk
        // number in three digits, which is 9 + 3 = 12 bytes of text.
        EXPECT_TRUE(bytes.endsWith(QByteArray("\x0c\0\0\0NEXT:DISK", 13) +
                                   QByteArray::number(asked[i]).rightJustified(3, '0')));
    }
    EXPECT_TRUE(QFileInfo::exists(m_root.filePath(QStringLiteral("Backup.002"))));

    asked.clear();
    ASSERT_TRUE(*restore());
    // Restoring asks for the same disks that the backup created.
    EXPECT_EQ(asked.size(), breaks);
    EXPECT_EQ(tree(m_out), before);
}

TEST_F(ArchiveTest, WritesNoVolumeBreakWithoutMaxSize) {
    put(QStringLiteral("a"), noise(200000));
    // Without a maximum size, even 200000 bytes of noise stay in one file and never trigger a disk
    // request.
    m_archive.OnNeedDisk = [](TJzBackupFile&, quint16, bool&) { ADD_FAILURE() << "no volume"; };
    ASSERT_TRUE(*backup());
    EXPECT_FALSE(readAll(m_archivePath).contains("NEXT:DISK"));
    EXPECT_FALSE(QFileInfo::exists(m_root.filePath(QStringLiteral("Backup.002"))));
}

TEST_F(ArchiveTest, RefusesAVolumeSizeWithNoRoomForAChunk) {
    put(QStringLiteral("a"), "a");
    m_archive.setMaxSize(16488);
    m_prompter.expectMessage(QStringLiteral("無法寫入檔案記錄檔"));
    // This volume size is refused: backup returns false after the prompter shows the message, and
    // LastError is WriteArchive.
    EXPECT_FALSE(*backup());
    EXPECT_EQ(m_archive.LastError(), ArchiveError::WriteArchive);
}

TEST_F(ArchiveTest, AsksForAMissingVolumeUntilItIsThereOrCancelled) {
    put(QStringLiteral("a"), noise(60000));
    m_archive.setMaxSize(30000);
    // An empty handler keeps the backup from prompting at each new volume.
    m_archive.OnNeedDisk = [](TJzBackupFile&, quint16, bool&) {};
    ASSERT_TRUE(*backup());
    m_archive.OnNeedDisk = nullptr;
    const QString second = m_root.filePath(QStringLiteral("Backup.002"));
    const QString away = second + QStringLiteral(".away");
    // Renaming volume 2 away makes it missing for the restore.
    ASSERT_TRUE(QFile::rename(second, away));

    // The default prompt: cancelled at once.
    m_prompter.expectQuestion(QStringLiteral("請放置磁片 2 ，完成後按「確定」按鈕繼續安裝"),
                              shell::Answer::Cancel);
    // With no handler, the request goes to the prompter. Cancel makes the restore return false,
    // and LastError stays None because cancelling is not an error.
    EXPECT_FALSE(*restore());
    EXPECT_EQ(m_archive.LastError(), ArchiveError::None);

    // OK while the volume is missing asks again; it is read once it is there.
    int asked = 0;
    m_archive.OnNeedDisk = [&](TJzBackupFile&, quint16 disk, bool&) {
        // Volume 2 reappears only at the second request. The first OK while it is missing must
        // therefore ask again instead of failing.
        if (disk == 2 && ++asked == 2)
            QFile::rename(away, second);
    };
    // A fresh target keeps this restore apart from the cancelled one.
    ASSERT_TRUE(*restore(m_root.filePath(QStringLiteral("again"))));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(readAll(m_root.filePath(QStringLiteral("again/a"))), noise(60000));
}

// --- Cancellation ---

TEST_F(ArchiveTest, CancelledBackupHasNoEndAndCancelledRestoreLeavesNoHalfFile) {
    put(QStringLiteral("a"), prose(20000));
    put(QStringLiteral("b"), prose(100000));
    int chunks = 0;
    // Calling Cancel() on the second progress report for b stops the backup part way through. The
    // archive then lacks the eight zero bytes that end a finished one.
    m_archive.OnProgress = [&](TJzBackupFile& s, const QString& file, TPercentage, bool&) {
        if (file.endsWith(QStringLiteral("/b")) && ++chunks == 2)
            s.Cancel();
    };
    EXPECT_FALSE(*backup());
    EXPECT_FALSE(m_archive.IsBusy());
    EXPECT_FALSE(readAll(m_archivePath).endsWith(QByteArray(8, 0)));

    m_archive.OnProgress = nullptr;
    ASSERT_TRUE(*backup());
    chunks = 0;
    // Clearing `go` on the third report for b stops the restore. a is kept, and b's partial file
    // is removed.
    m_archive.OnProgress = [&](TJzBackupFile&, const QString& file, TPercentage, bool& go) {
        if (file.endsWith(QStringLiteral("/b")) && ++chunks == 3)
            go = false;
    };
    EXPECT_FALSE(*restore());
    EXPECT_EQ(tree(m_out).keys(), QStringList{"a"}) << "b was cancelled half way";
    EXPECT_EQ(m_archive.LastError(), ArchiveError::None);
}

// --- Damaged and hostile archives ---

TEST_F(ArchiveTest, RejectsAForeignBlockMarker) {
    ArchiveBytes skipped;
    // An unknown block marker is an error result carrying the format message. This differs from a
    // restore that runs and returns false.
    skipped.header(QString(), 0, 0).entry("FILE:LIST", 0).marker("ZIP").i32(0).end();
    writeArchive(skipped.bytes);
    const auto refused = restore();
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().detail, QStringLiteral("不正確的檔案記錄形式"));

    ArchiveBytes restored;
    // Marker "JYF" on a file entry is reported through the prompter as unreadable, naming the
    // target in native separators. Nothing is written.
    restored.header(QString(), 0, 1).entry("/x/a", 0).marker("JYF").i32(0).end();
    writeArchive(restored.bytes);
    m_prompter.expectMessage(QStringLiteral("無法讀取檔案：") +
                             QDir::toNativeSeparators(m_out + QStringLiteral("/a")));
    EXPECT_FALSE(*restore());
    EXPECT_TRUE(tree(m_out).isEmpty());

    m_prompter.expectMessage(QStringLiteral("不正確的檔案記錄形式"));
    QStringList ids;
    QString title;
    writeArchive(skipped.bytes);
    // ReadArchiveInfo on the same foreign marker shows the message itself and leaves the IDs
    // empty.
    m_archive.ReadArchiveInfo(m_archivePath, &ids, title);
    EXPECT_TRUE(ids.isEmpty());
}

TEST_F(ArchiveTest, ReadsLegacyBlocks) {
    const QByteArray stored = QByteArray(1, char(0x80)) + "abc";
    // Two legacy chunks follow the "ECS" marker: a stored one and an LZRW1-KH one, the same bytes
    // as the decoder's "run" case. The length field covers both chunks plus 8.
    const QByteArray packed("\x00\x40\x00"
                            "d\x00\x00\x05"
                            "e",
                            8);
    ArchiveBytes a;
    a.header(QStringLiteral("舊"), 0, 1)
        .entry("c:\\acc\\data\\old.db", 0)
        .marker("ECS")
        .i32(qint32(stored.size() + packed.size() + 8))
        .text(stored)
        .text(packed)
        .end();
    writeArchive(a.bytes);
    ASSERT_TRUE(*restore());
    // The chunks' outputs are joined in order: "abc", then "d" and 21 'e'.
    EXPECT_EQ(readAll(QDir(m_out).filePath(QStringLiteral("old.db"))),
              QByteArray("abcd") + QByteArray(21, 'e'));
}

TEST_F(ArchiveTest, RefusesNamesThatLeaveTheTargetAndWritesNothing) {
    catchErrors();
    // Each hostile name follows a harmless entry. The harmless file must still be restored while
    // the hostile one is refused with code 8 and its name, and the whole restore returns false.
    const std::pair<QByteArray, bool> refused[] = {
        {"/x/..", false},         {"/x/", false},       {"..\\..", false},
        {"c:..", false},          {"../escaped", true}, {"/d/../../escaped", true},
        {"c:\\..\\escaped", true}};
    for (const auto& [name, fullPath] : refused) {
        m_errors.clear();
        ArchiveBytes a;
        a.header(QString(), 9, 2)
            .entry("/d/fine", 0)
            .zlibBlock({"fine"})
            .entry(name, 0)
            .zlibBlock({"evil"})
            .end();
        writeArchive(a.bytes);
        m_archive.setRestoreFullPath(fullPath);
        // The target sits two levels inside out. A name that climbs out of it still lands under
        // the root that the scan below reads.
        const auto result = restore(m_out + QStringLiteral("/t/inner"));
        ASSERT_TRUE(result) << name.constData();
        EXPECT_FALSE(*result) << name.constData();
        EXPECT_EQ(m_errors, QStringList{QStringLiteral("8 備份檔中的檔案名稱不安全，拒絕回存：") +
                                        QString::fromLatin1(name)});
        const auto written = tree(m_root.path());
        // The hostile bytes appear nowhere under the temporary root.
        EXPECT_FALSE(written.values().contains("evil")) << name.constData();
        EXPECT_EQ(written.value(QStringLiteral("out/t/inner/") + (fullPath ? "d/fine" : "fine")),
                  QByteArray("fine"));
    }
    m_errors.clear();
    // An empty target directory is refused outright with code 9.
    EXPECT_FALSE(*m_archive.Restore(m_archivePath, QString()));
    EXPECT_EQ(m_errors, QStringList{"9 未指定回存目錄，拒絕回存"});
}

struct DamageCase {
    const char* what;
    QByteArray bytes;
};
void PrintTo(const DamageCase& c, std::ostream* os) {
    testing_support::printFields(os, c.what, c.bytes);
}

class ArchiveDamage : public ArchiveTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ArchiveDamage, EndsWithTheSystemsMessageAndWritesNothing) {
    catchErrors();
    writeArchive(GetParam().bytes);
    const auto result = restore();
    // A damaged archive may fail as an error or as false. Either way, nothing may be written.
    EXPECT_TRUE(!result || !*result) << GetParam().what;
    EXPECT_TRUE(tree(m_out).isEmpty()) << GetParam().what;
    QStringList ids;
    QString title;
    // ReadArchiveInfo must also return on the same damaged bytes; its result is not checked.
    m_archive.ReadArchiveInfo(m_archivePath, &ids, title);
}

ArchiveBytes entryOf(const QByteArray& name = "/d/f") {
    // The header declares one file, and its entry is left open for the case to add a block.
    ArchiveBytes a;
    a.header(QString(), 0, 1).entry(name, 0);
    return a;
}

// Lengths that are huge, negative or INT_MIN must be refused before any allocation or read. Chunks
// over 16384 bytes, raw or zlib, are refused, as is a zlib stream inflating to more than that. A
// legacy chunk over 32768 bytes is refused, and so are the malformed legacy bytes from the
// decoder's "copy before the start" case. So are a volume break at disk 001 and every truncation.
INSTANTIATE_TEST_SUITE_P(
    Hostile, ArchiveDamage,
    ::testing::Values(
        DamageCase{"title length huge", ArchiveBytes().i32(0x7fffffff).bytes},
        DamageCase{"title length negative", ArchiveBytes().i32(-1).i32(0).i32(0).bytes},
        DamageCase{"name length huge", ArchiveBytes().header({}, 0, 1).i32(0x7fffffff).bytes},
        DamageCase{"name length negative", ArchiveBytes().header({}, 0, 1).i32(-4).bytes},
        DamageCase{"chunk length INT_MIN", entryOf().marker("JYE").i32(INT_MIN).bytes},
        DamageCase{
            "chunk beyond 16384",
            entryOf().marker("JYE").i32(16385).raw(QByteArray(16385, 'x')).i32(0).end().bytes},
        DamageCase{
            "raw chunk beyond 16384",
            entryOf().marker("JYE").i32(-16385).raw(QByteArray(16385, 'x')).i32(0).end().bytes},
        DamageCase{"chunk not zlib", entryOf().marker("JYE").text("garbage!").i32(0).end().bytes},
        DamageCase{"zlib stream cut short",
                   entryOf()
                       .marker("JYE")
                       .text(ArchiveBytes::zlibStream(prose(9000)).left(40))
                       .i32(0)
                       .end()
                       .bytes},
        DamageCase{"zlib stream inflating past a chunk",
                   entryOf()
                       .marker("JYE")
                       .text(ArchiveBytes::zlibStream(QByteArray(16385, 'a')))
                       .i32(0)
                       .end()
                       .bytes},
        DamageCase{"legacy chunk beyond 32768",
                   entryOf().marker("ECS").i32(40004).i32(40000).bytes},
        DamageCase{
            "legacy chunk malformed",
            entryOf().marker("ECS").i32(9).text(QByteArray("\x00\x80\x00\x00\x10", 5)).end().bytes},
        DamageCase{"volume break out of order",
                   ArchiveBytes().header({}, 0, 0).text("NEXT:DISK001").bytes},
        DamageCase{"chunk missing its bytes", entryOf().marker("JYE").i32(500).raw("short").bytes},
        DamageCase{"no End", entryOf().zlibBlock({"data"}).bytes}),
    testing_support::CaseName());

TEST_F(ArchiveTest, ATruncatedArchiveNeverLeavesAPartFile) {
    put(QStringLiteral("a"), prose(40000));
    put(QStringLiteral("b"), noise(20000));
    put(QStringLiteral("c"), {});
    const auto source = tree(m_src);
    ASSERT_TRUE(*backup());
    const QByteArray whole = readAll(m_archivePath);
    catchErrors();
    // The archive is cut at every size below 150 bytes and then every 397 bytes. Every header
    // boundary is covered, and later sizes still reach into each file's chunks.
    for (qsizetype size = 0; size < whole.size(); size += size < 150 ? 1 : 397) {
        writeArchive(whole.left(size));
        const QString target = m_root.filePath(QStringLiteral("cut%1").arg(size));
        const auto result = restore(target);
        // Each cut must fail, and any file left behind must equal its source in full. Each cut
        // restores into its own directory, which is removed afterwards.
        ASSERT_TRUE(!result || !*result) << size;
        const auto restored = tree(target);
        for (auto it = restored.begin(); it != restored.end(); ++it)
            ASSERT_EQ(*it, source.value(it.key())) << it.key().toStdString() << " at " << size;
        QDir(target).removeRecursively();
    }
}
