// outputfile.cpp: whole-or-nothing output files (contract in outputfile.h).
// Invariants:
//   (1) The target is checked (db/outputtarget.h) before any file is created, so a refused
//       target leaves no temporary file either.
//   (2) The rename is the last step and the only one that touches the target; it replaces a
//       name (a hard link elsewhere keeps its old bytes) and is atomic on one file system.
//   (3) A temporary file that is not renamed in is removed.

#include "db/outputfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "db/outputtarget.h"

namespace db {
namespace {

QString systemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Writes the file's bytes to the disk before it is renamed in (invariant 2).
bool syncToDisk(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    const int keep = errno;
    ::close(fd);
    errno = keep;
    return synced;
}

} // namespace

core::Error outputFailure(const QString& path, const QString& reason) {
    return {core::ErrorCode::Io,
            QStringLiteral("無法寫入檔案「%1」：%2").arg(QDir::toNativeSeparators(path), reason)};
}

OutputFile::OutputFile(const QString& path) : m_path(path), m_file(path) {}

core::Status OutputFile::open(QIODevice::OpenMode mode) {
    if (core::Status allowed = checkOutputTarget(m_path); !allowed)
        return allowed;
    if (!m_file.open(mode))
        return outputFailure(m_path, m_file.errorString());
    return {};
}

core::Status OutputFile::commit() {
    // QSaveFile's commit() does not see a failure of the last flush of its buffer (a full
    // disk then gave a cut file and success): flush first and look.
    if (!m_file.flush() || writeFailed()) {
        const QString reason = m_file.errorString();
        m_file.cancelWriting();
        m_file.commit(); // closes and removes the temporary file
        return outputFailure(m_path, reason);
    }
    if (!m_file.commit())
        return outputFailure(m_path, m_file.errorString());
    return {};
}

core::Status writeOutputFile(const QString& path,
                             const std::function<core::Status(QIODevice&)>& write) {
    OutputFile file(path);
    if (core::Status opened = file.open(); !opened)
        return opened;
    if (core::Status written = write(file.device()); !written) {
        // A writer that stopped because the disk refused its bytes reports the file's error.
        const bool diskFailed = file.writeFailed();
        const QString reason = file.device().errorString();
        file.cancel();
        if (diskFailed)
            return outputFailure(path, reason);
        return written;
    }
    return file.commit();
}

core::Status writeOutputFileByName(const QString& path,
                                   const std::function<core::Status(const QString&)>& write) {
    if (core::Status allowed = checkOutputTarget(path); !allowed)
        return allowed;
    const QFileInfo target(path);
    QTemporaryFile reserved(
        target.absoluteDir().filePath(u'.' + target.fileName() + QStringLiteral(".XXXXXX")));
    if (!reserved.open())
        return outputFailure(path, reserved.errorString());
    reserved.close();
    const QString temporary = reserved.fileName();
    // The writer creates the file anew, with the permissions a new file gets (the reserved
    // one is private); `reserved` removes it when it goes unless it was renamed in (3).
    QFile::remove(temporary);
    if (core::Status written = write(temporary); !written)
        return written;
    if (target.exists())
        QFile::setPermissions(temporary, target.permissions());
    if (!syncToDisk(temporary))
        return outputFailure(path, systemReason());
    if (std::rename(QFile::encodeName(temporary).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return outputFailure(path, systemReason());
    reserved.setAutoRemove(false);
    return {};
}

} // namespace db
