// diskspace.cpp: free and total bytes through QStorageInfo.
// Invariants (numbers as in diskspace.h):
//   (1) The walk up to an existing ancestor stops at the file-system root.
//   (3) QStorageInfo marks an unreadable file system invalid or not ready; both are errors.
// The backup window (admin/) decides what to say when space is short.

#include "platform/diskspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace platform {
namespace {

// The kernel's mark of the device node `device` ("/dev/sdb1"): a partition carries its
// disk's mark in the folder above it (invariant 4).
bool isRemovableDevice(const QByteArray& device) {
    if (!device.startsWith("/dev/"))
        return false;
    const QString node = QStringLiteral("/sys/class/block/") +
                         QFileInfo(QFile::decodeName(device)).canonicalFilePath().section(u'/', -1);
    QString folder = QFileInfo(node).canonicalFilePath();
    if (folder.isEmpty())
        return false;
    if (QFileInfo::exists(folder + QStringLiteral("/partition")))
        folder = QFileInfo(folder).absolutePath();
    QFile mark(folder + QStringLiteral("/removable"));
    return mark.open(QIODevice::ReadOnly) && mark.readAll().trimmed() == "1";
}

} // namespace

core::Result<DiskSpace> diskSpace(const QString& path) {
    if (path.isEmpty())
        return core::makeError(core::ErrorCode::NotFound, QStringLiteral("未指定路徑"));
    QString existing = QFileInfo(path).absoluteFilePath();
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).absolutePath();
        if (parent == existing)
            return core::makeError(core::ErrorCode::NotFound,
                                   QStringLiteral("找不到磁碟 %1").arg(path));
        existing = parent;
    }
    const QStorageInfo storage(existing);
    if (!storage.isValid() || !storage.isReady() || storage.bytesTotal() < 0)
        return core::makeError(core::ErrorCode::NotFound,
                               QStringLiteral("無法讀取磁碟空間 %1").arg(path));
    return DiskSpace{storage.rootPath(), storage.bytesTotal(),
                     qMin(storage.bytesAvailable(), storage.bytesTotal()),
                     isRemovableDevice(storage.device())};
}

} // namespace platform
