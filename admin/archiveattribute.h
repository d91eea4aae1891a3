#pragma once
// archiveattribute.h: the archive attribute of a file, which an incremental backup reads and
// a backup with SetArchiveFlag clears.
// Windows keeps it in the file's attributes and sets it on every write. Linux has no such
// attribute; there clearing it stores the file's modification time (nanoseconds) in the
// extended attribute "user.ledgora.archived", and the attribute counts as set while that
// record is missing or differs from the current modification time, so any later write sets
// it again. Where extended attributes are not supported every file counts as set.

class QString;

namespace admin::archive {

bool hasArchiveAttribute(const QString& path);
// Best effort: a file system that cannot record it leaves the attribute set.
void clearArchiveAttribute(const QString& path);

} // namespace admin::archive
