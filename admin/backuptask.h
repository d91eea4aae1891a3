#pragma once
// backuptask.h: the rules of the backup and restore window (TfrmBackupTask) apart from the
// window: the component's settings, the default archive name, the volume size taken from
// the target's file system, the free-space check before a restore, cancelling while busy,
// and the system's messages. The window and ledgora-cli both drive it.
//
//   admin::TJzBackupFile archive(prompter);
//   admin::BackupTask task(archive, prompter, session.CurrentCompanyDir);
//   task.backup("/media/usb/Backup1123.bck", "月底");   // messages shown, true on success
//   if (task.restore("/media/usb/Backup1123.bck")) ... // the program then ends
//
// Drive letters become file systems: the capacity and free space are those of the file
// system that holds the path. A target path that is not absolute, or whose file system
// cannot be examined, gives the I/O error box. A target on removable media whose file system
// holds at most 147483648 bytes is written in volumes of its capacity, after
// "請將空白的磁片放置於軟碟機內..."; a fixed disk that fills up fails saying "磁碟空間不足".
// Invariants:
//   (1) Every outcome ends with exactly one of the system's boxes: the success message, the
//       failure message, or the I/O error box (the component's own error box, or the
//       refusal of a target, of an archive's content or of a company in use, may come
//       before a failure message).
//   (2) A restore runs only when the free space of the target's file system is at least the
//       archive's TotalSize.
//   (3) A backup never writes over a file the system keeps (backuptarget.h); a restore
//       replaces nothing unless the archive holds a sound company database
//       (companybackup.h).
//   (4) Nothing is replaced before the user saw which archive replaces which company and
//       answered Yes to a question whose default is No.
// States: Idle -backup()/restore()-> Busy (the component's IsBusy) -done-> Idle;
//         cancel() while Busy asks, and on Yes stops the run, which then ends as a failure.
// The archive format: tjzbackupfile.h; what of a company directory is archived:
// companybackup.h.

#include <optional>

#include <QString>

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace admin {

class TJzBackupFile;

// File systems up to this size are split into volumes of their capacity.
inline constexpr qint64 kVolumeFileSystemLimit = 147483648;

class BackupTask {
public:
    BackupTask(TJzBackupFile& archive, shell::Prompter& prompter, QString dataDirectory);

    // "Backup" followed by the month and day of a yyyymmdd working date: "Backup1123".
    static QString defaultArchiveName(const QString& workDateText);
    // The component's settings on the window: bmAll, clFastest, rmAll, SetArchiveFlag off,
    // RestoreFullPath off, SaveFileID on.
    static void configure(TJzBackupFile& archive);
    // MaxSize for a target file system of `capacity` bytes: 0 above the limit, else the
    // capacity.
    static qint32 volumeSizeFor(qint64 capacity);

    // Backs the data directory up into `archivePath` (first volume) with `title`. A given
    // `maxSize` replaces the volume size of the file-system rule (and its floppy message).
    bool backup(const QString& archivePath, const QString& title,
                std::optional<qint32> maxSize = std::nullopt);
    // Restores `archivePath` into the data directory. A readable archive is first shown with
    // restoreQuestion() (default No; any other answer restores nothing and returns false
    // without a further box). True after "回存作業成功！請重新啟動系統！" (an information
    // box); the caller then ends the program.
    bool restore(const QString& archivePath);
    // The signed-in company of `session` (ID and name), named by the restore question as the
    // company it replaces; without it only the data directory is named.
    void setCompany(const shell::SessionContext& session);
    // The question before a restore: the archive's path, title, date, size and file count
    // (from the header last read) and the company it replaces.
    QString restoreQuestion(const QString& archivePath, const QString& title) const;
    // While the component is busy: asks "是否確定放棄正在進行中的作業？"; on Yes cancels
    // the run and sets the status text "作業終止". Returns whether it cancelled.
    bool cancel();

    const QString& dataDirectory() const { return m_dataDirectory; }
    // "作業終止" after a cancel, empty otherwise (the window's status label).
    const QString& status() const { return m_status; }

private:
    void ioErrorBox();

    TJzBackupFile& m_archive;
    shell::Prompter& m_prompter;
    QString m_dataDirectory;
    QString m_companyCaption;
    QString m_status;
};

} // namespace admin
