#pragma once
// diskspace.h: capacity and free space of the file system that holds a path (the backup
// and restore checks compare them with the size of the data).
// Invariants:
//   (1) A path that does not exist yet is measured on its nearest existing ancestor: the
//       file system that would hold it.
//   (2) `available` is what this user may still write (reserved blocks excluded); it never
//       exceeds `capacity`.
//   (3) When no ancestor exists or the file system cannot be asked, the answer is an error
//       (NotFound), never a zero that a caller could take for a full disk.
//   (4) `removable` is true only for a file system on a block device the kernel marks
//       removable (a floppy, a card, a USB stick); a memory or network file system is not.

#include <QString>
#include <QtGlobal>

#include "core/result.h"

namespace platform {

struct DiskSpace {
    QString root;         // mount point of the file system
    qint64 capacity = 0;  // bytes
    qint64 available = 0; // bytes
    bool removable = false;
};

core::Result<DiskSpace> diskSpace(const QString& path);

} // namespace platform
