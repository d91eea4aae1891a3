#pragma once
// tjzbackupfile.h: TJzBackupFile, the component that writes backup archives, lists them and
// restores them (layout in archiveformat.h). No widgets: it asks for volumes and shows its
// error box through the prompter unless the caller assigns OnNeedDisk and OnError.
//
//   admin::TJzBackupFile archive(prompter);
//   archive.setBackupTitle(QStringLiteral("月底備份"));
//   auto done = archive.Backup({companyDir + "/*.*"}, "/media/usb/Backup1123.bck");
//   if (!done) ...              // the system's exceptions: I/O error box in the window
//   else if (!*done) ...        // false: failed or cancelled; the error (if any) was shown
//   auto back = archive.Restore("/media/usb/Backup1123.bck", companyDir);
//
// States: Idle -Backup()/Restore()-> Busy -finishes, fails or Cancel()-> Idle.
// IsBusy() is true while Backup or Restore runs; ReadArchiveInfo runs without it.
// Cancellation is cooperative: Cancel() (or an event answering Continue = false) lets the
// chunk in hand finish, then the operation stops and returns false. After every chunk the
// component lets the Qt event loop run, which is how a Cancel button gets through.
//
// Results: Backup and Restore return true only when the whole archive was written or read
// to its End value with no error and no cancellation. An error code (ArchiveError) ends the
// operation with false and is reported once, through OnError or the error box. A few
// failures come back as an Error instead (the window shows its I/O error box for them):
// Backup: a listed file cannot be opened while the sizes are taken, or its name has no Big5
// form; Restore: the header cannot be read ("無法讀取檔案記錄檔"), or a damaged block that
// is skipped or continues a file on a new volume ("不正確的檔案記錄形式").
//
// Safety (beyond the format): a restore refuses stored names that would leave its target
// directory (restoretarget.h, error 8) and refuses an empty target (error 9); each file is
// written to a temporary file beside its target and renamed over it only once its last
// block is in, so a failed, cancelled or damaged restore never leaves a half-written file;
// lengths beyond the reader's limits are refused before anything is allocated. A backup
// writes every volume to a temporary file beside it and renames them all into place only
// once the archive is complete, so a failed or killed backup leaves the previous archive.
//
// The ":STREAM" pseudo-name makes Backup write to setOutputStream() and Restore and
// ReadArchiveInfo read from setInputStream(); streams have a single volume (MaxSize is
// ignored) and are never closed by the component.

#include <atomic>
#include <functional>

#include <QString>
#include <QStringList>

#include "admin/archiveerrors.h"
#include "core/result.h"

class QIODevice;
namespace shell {
class Prompter;
}

namespace admin {

enum class TBackupMode { bmAll, bmIncremental };
enum class TCompressionLevel { clFastest, clNone, clDefault, clMax };
enum class TRestoreMode { rmAll, rmNoOverwrite, rmNewer, rmExisting, rmExistingNewer };
using TPercentage = int; // 0 to 100

class TJzBackupFile;

using TProgressEvent = std::function<void(TJzBackupFile& Sender, const QString& Filename,
                                          TPercentage Percent, bool& Continue)>;
using TNeedDiskEvent = std::function<void(TJzBackupFile& Sender, quint16 DiskID, bool& Continue)>;
using TRestoreFileEvent =
    std::function<void(TJzBackupFile& Sender, QString& Filename, qint32 FA, bool& DoRestore)>;
using TBackupErrorEvent =
    std::function<void(TJzBackupFile& Sender, int Error, const QString& ErrString)>;

class TJzBackupFile {
public:
    explicit TJzBackupFile(shell::Prompter& prompter);
    TJzBackupFile(const TJzBackupFile&) = delete;
    TJzBackupFile& operator=(const TJzBackupFile&) = delete;

    // --- Properties ---
    QString Version() const { return QStringLiteral("3.10"); }
    void setVersion(const QString&) {} // read-only: assigning has no effect
    const QString& BackupTitle() const { return m_backupTitle; }
    void setBackupTitle(const QString& title) { m_backupTitle = title; }
    TBackupMode BackupMode() const { return m_backupMode; }
    // bmIncremental archives only files whose archive attribute is set, and turns
    // SetArchiveFlag on.
    void setBackupMode(TBackupMode mode);
    TCompressionLevel CompressionLevel() const { return m_compressionLevel; }
    void setCompressionLevel(TCompressionLevel level) { m_compressionLevel = level; }
    TRestoreMode RestoreMode() const { return m_restoreMode; }
    void setRestoreMode(TRestoreMode mode) { m_restoreMode = mode; }
    // Bytes per volume; 0 (or below) means one volume of any size. A value above 0 but not
    // above 16488 leaves no room for a chunk on a fresh volume: Backup refuses it (error 4).
    qint32 MaxSize() const { return m_maxSize; }
    void setMaxSize(qint32 bytes) { m_maxSize = bytes; }
    bool SetArchiveFlag() const { return m_setArchiveFlag; }
    void setSetArchiveFlag(bool on) { m_setArchiveFlag = on; }
    // With a target directory, a restored file keeps its stored path below the root.
    bool RestoreFullPath() const { return m_restoreFullPath; }
    void setRestoreFullPath(bool on) { m_restoreFullPath = on; }
    // A backup stores the file-ID list ("FILE:LIST") as its first entry.
    bool SaveFileID() const { return m_saveFileId; }
    void setSaveFileID(bool on) { m_saveFileId = on; }

    // --- Events (unassigned: skipped, or the default the header comment names) ---
    TProgressEvent OnProgress;
    // Default: "請放置磁片 %s ，完成後按「確定」按鈕繼續安裝" with OK and Cancel.
    TNeedDiskEvent OnNeedDisk;
    TRestoreFileEvent OnRestoreFile;
    // Default: an error box with the code's message.
    TBackupErrorEvent OnError;
    // Not a published event: the file a backup reads for a listed file (absolute path as
    // found), so a caller can archive a stand-in under the file's name (a database
    // snapshot); an empty answer leaves the file out. Unset: every file reads itself.
    std::function<QString(const QString& path)> SourceOf;

    // --- ":STREAM" ---
    void setOutputStream(QIODevice* device) { m_outputStream = device; }
    void setInputStream(QIODevice* device) { m_inputStream = device; }

    // --- Operations ---
    // Archives the files of `masks` (archivefilelist.h) into `archivePath` (first volume).
    core::Result<bool> Backup(const QStringList& masks, const QString& archivePath);
    // Restores `archivePath` (first volume) into `targetDir`. A missing archive gives false
    // with no message.
    core::Result<bool> Restore(const QString& archivePath, const QString& targetDir);
    // Reads the header: `title`, TotalSize() and FileCount(); with `fileIds`, the lines of
    // the file-ID list ("<name>\t<DOS date-time>=<size>"), empty when there is none. A
    // missing archive leaves everything empty with no message; errors 3 and 5 are
    // reported at once.
    void ReadArchiveInfo(const QString& archivePath, QStringList* fileIds, QString& title);
    bool IsBusy() const { return m_busy; }
    void Cancel() { m_continue = false; }

    // --- Run-time state ---
    // Header values of the archive last written or read. TotalSize saturates at the
    // largest 32-bit value: the format cannot hold more.
    qint32 TotalSize() const { return m_totalSize; }
    qint32 FileCount() const { return m_fileCount; }
    ArchiveError LastError() const { return m_lastError; }
    // Files archived or restored by the last operation (the file-ID list not counted).
    int ProcessedFiles() const { return m_processedFiles; }

private:
    struct Writing;
    struct Reading;
    struct Entry;
    using Sink = std::function<bool(const char* data, int size)>;

    // tjzbackupfile.cpp
    void setError(ArchiveError code, const QString& detail = {});
    void reportError();
    void raiseProgress(const QString& fileName, qint64 done, qint64 total);
    bool askForVolume(int volume);
    void processMessages();

    // tjzbackupfilewrite.cpp
    void writeEntry(Writing& w, int index);
    void writeBlock(Writing& w, qint64& remaining, const QString& fileName);
    void breakVolume(Writing& w);
    // The archive could not be written: WriteArchive, saying so when the disk is full.
    void writeFailed(const Writing& w);

    // tjzbackupfileread.cpp
    bool readHeader(Reading& r, QString& title);
    void readBlock(Reading& r, const Sink& sink, const QString& progressName);
    void restoreEntry(Reading& r, const QByteArray& name, qint32 fileTime, Entry& entry);
    void continueEntry(Reading& r, Entry& entry, int volume);
    void finishEntry(Reading& r, Entry& entry);
    void discardEntry(Reading& r, Entry& entry);
    bool openVolume(Reading& r, int volume);

    shell::Prompter& m_prompter;
    QString m_backupTitle;
    TBackupMode m_backupMode = TBackupMode::bmAll;
    TCompressionLevel m_compressionLevel = TCompressionLevel::clFastest;
    TRestoreMode m_restoreMode = TRestoreMode::rmAll;
    qint32 m_maxSize = 0;
    bool m_setArchiveFlag = false;
    bool m_restoreFullPath = false;
    bool m_saveFileId = true;
    QIODevice* m_outputStream = nullptr;
    QIODevice* m_inputStream = nullptr;

    std::atomic<bool> m_busy = false;
    std::atomic<bool> m_continue = false;
    ArchiveError m_lastError = ArchiveError::None;
    QString m_errorDetail;
    qint32 m_totalSize = 0;
    qint32 m_fileCount = 0;
    qint64 m_processedBytes = 0;
    int m_processedFiles = 0;
};

} // namespace admin
