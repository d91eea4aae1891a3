// backuptask.cpp: the backup window's rules apart from the window (contract in the header).
// Invariants (1) and (2) of backuptask.h.

#include "admin/backuptask.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include "admin/backuptarget.h"
#include "admin/companybackup.h"
#include "admin/tjzbackupfile.h"
#include "db/serveraddress.h"
#include "platform/diskspace.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"

namespace admin {
namespace {

// The file system that holds `path`, or will hold it: the nearest existing ancestor.
QStorageInfo fileSystemOf(const QString& path) {
    // BackupTask checks the target, hands the work to backupCompanyDirectory or
    // restoreCompanyDirectory on the shared TJzBackupFile, and ends with a prompter box. backup()
    // runs the target checks before it chooses the volume size. restore() reads the archive header
    // first, because TotalSize and FileCount drive the space check and the question. fileSystemOf
    // climbs to the nearest existing ancestor, so an archive or directory that does not exist yet
    // is still measured on its disk.
    QFileInfo at(path);
    // For /media/usb/new/Backup1123.bck with new missing, the loop stops at /media/usb. The last
    // test ends the climb where a path is its own parent.
    while (!at.exists() && !at.isRoot() && at.absolutePath() != at.absoluteFilePath())
        at = QFileInfo(at.absolutePath());
    return QStorageInfo(at.absoluteFilePath());
}

} // namespace

BackupTask::BackupTask(TJzBackupFile& archive, shell::Prompter& prompter, QString dataDirectory)
    : m_archive(archive), m_prompter(prompter), m_dataDirectory(std::move(dataDirectory)) {}

QString BackupTask::defaultArchiveName(const QString& workDateText) {
    // This takes characters 4 to 7 of the text, so a text shorter than eight characters gives a
    // shorter or empty suffix.
    return QStringLiteral("Backup") + workDateText.mid(4, 4);
}

void BackupTask::configure(TJzBackupFile& archive) {
    archive.setBackupMode(TBackupMode::bmAll);
    archive.setCompressionLevel(TCompressionLevel::clFastest);
    archive.setRestoreMode(TRestoreMode::rmAll);
    archive.setSetArchiveFlag(false);
    archive.setRestoreFullPath(false);
    archive.setSaveFileID(true);
}

qint32 BackupTask::volumeSizeFor(qint64 capacity) {
    // A 1,457,664-byte file system gives 1,457,664. The clamp only turns a negative capacity into
    // 0, since any value up to the limit fits in qint32.
    if (capacity > kVolumeFileSystemLimit)
        return 0;
    return qint32(std::clamp<qint64>(capacity, 0, std::numeric_limits<qint32>::max()));
}

void BackupTask::ioErrorBox() {
    m_prompter.error(QStringLiteral("指定磁碟機代號或磁碟 I/O 錯誤\r請確認，作業終止..."));
}

bool BackupTask::backup(const QString& archivePath, const QString& title,
                        std::optional<qint32> maxSize) {
    m_status.clear();
    const QStorageInfo target = fileSystemOf(archivePath);
    // These checks run before the refusal rules, so a relative or unexaminable path shows only the
    // I/O box.
    if (QDir::isRelativePath(archivePath) || !target.isValid() || target.bytesTotal() <= 0) {
        ioErrorBox();
        return false;
    }
    if (const auto refused = refusedBackupTarget(archivePath, m_dataDirectory)) {
        m_prompter.error(*refused);
        m_prompter.warning(QStringLiteral("備份失敗，請重試！"));
        return false;
    }
    // Only removable media are split into volumes of their size: a small fixed disk that
    // fills up is a full disk, not a floppy to be changed.
    const auto space = platform::diskSpace(archivePath);
    const bool removable = space && space->removable;
    // A given maxSize wins even on a fixed disk. Without one, a fixed disk or an unknown drive
    // gets 0.
    m_archive.setMaxSize(maxSize.value_or(removable ? volumeSizeFor(target.bytesTotal()) : 0));
    // The floppy prompt appears only when the file-system rule, not the caller, chose volumes.
    if (!maxSize && m_archive.MaxSize() > 0)
        m_prompter.information(QStringLiteral("請將空白的磁片放置於軟碟機內..."));
    m_archive.setBackupTitle(title);
    const auto done = backupCompanyDirectory(m_archive, m_dataDirectory, archivePath);
    // An error result means the run could not proceed and gets the I/O box. A false value is a run
    // that ended unsuccessfully, shown as a failure warning.
    if (!done) {
        ioErrorBox();
        return false;
    }
    if (*done)
        m_prompter.information(QStringLiteral("備份成功，請標誌並妥為保管"));
    else
        m_prompter.warning(QStringLiteral("備份失敗，請重試！"));
    return *done;
}

bool BackupTask::restore(const QString& archivePath) {
    m_status.clear();
    // The archive is unpacked beside the live files, or for a company on a server into a
    // temporary folder before its rows are replaced (admin/companybackup.h).
    const QString unpackedIn =
        db::isServerAddress(m_dataDirectory) ? QDir::tempPath() : m_dataDirectory;
    const QStorageInfo target = fileSystemOf(unpackedIn);
    QString title;
    // The return value is not checked. TotalSize and FileCount, as this read leaves them, decide
    // the space check and whether to ask.
    m_archive.ReadArchiveInfo(archivePath, nullptr, title);
    // The free space is set against the archived data before compression.
    if (QDir::isRelativePath(unpackedIn) || !target.isValid() ||
        target.bytesAvailable() < qint64(m_archive.TotalSize())) {
        ioErrorBox();
        return false;
    }
    // An archive whose header cannot be read replaces nothing (3) and needs no question.
    if (m_archive.FileCount() > 0 &&
        m_prompter.ask(restoreQuestion(archivePath, title), shell::Buttons::YesNo,
                       shell::Answer::No, QStringLiteral("系統還原確認")) != shell::Answer::Yes)
        return false; // (4)
    const auto done = restoreCompanyDirectory(m_archive, archivePath, m_dataDirectory);
    // Refused and Busy errors carry their own message, shown before the failure warning. Every
    // other error gets the I/O box.
    if (!done && (done.error().code == core::ErrorCode::Refused ||
                  done.error().code == core::ErrorCode::Busy)) {
        m_prompter.error(done.error().detail);
        m_prompter.warning(QStringLiteral("回存作業失敗，請重試！"));
        return false;
    }
    if (!done) {
        ioErrorBox();
        return false;
    }
    if (*done)
        m_prompter.information(QStringLiteral("回存作業成功！請重新啟動系統！"));
    else
        m_prompter.warning(QStringLiteral("回存作業失敗，請重試！"));
    return *done;
}

void BackupTask::setCompany(const shell::SessionContext& session) {
    // Joining and then trimming leaves no stray space when the ID or name is empty. When both are
    // empty the caption is empty and only the directory is named.
    m_companyCaption =
        QStringList{session.CurrentCompanyId, session.CurrentCompanyName}.join(u' ').trimmed();
}

QString BackupTask::restoreQuestion(const QString& archivePath, const QString& title) const {
    const QFileInfo file(archivePath);
    const QString company = m_companyCaption.isEmpty() ? m_dataDirectory
                                                       : m_companyCaption + QStringLiteral("（") +
                                                             m_dataDirectory + QStringLiteral("）");
    return QStringLiteral("回存將以下列備份檔取代目前的公司資料，取代後無法復原！\r\n\r\n"
                          "備份檔：%1\r\n備份標題：%2\r\n備份日期：%3\r\n"
                          "大小：%4 KB，共 %5 個檔案\r\n將被取代的公司：%6\r\n\r\n"
                          "確定要執行回存作業嗎？")
        .arg(QDir::toNativeSeparators(file.absoluteFilePath()),
             title.isEmpty() ? QStringLiteral("（無）") : title,
             file.lastModified().toString(QStringLiteral("yyyy/MM/dd hh:mm")),
             QString::number((file.size() + 1023) / 1024), QString::number(m_archive.FileCount()),
             company);
}

bool BackupTask::cancel() {
    // Outside a run nothing is asked and false is returned.
    if (!m_archive.IsBusy())
        return false;
    if (m_prompter.askYesNo(QStringLiteral("是否確定放棄正在進行中的作業？")) != shell::Answer::Yes)
        return false;
    m_archive.Cancel();
    // The status stays until the next backup() or restore() clears it.
    m_status = QStringLiteral("作業終止");
    return true;
}

} // namespace admin
