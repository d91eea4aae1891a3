// archiveattribute.cpp: reading and clearing the archive attribute (semantics in the header).
// Invariant: (1) on Linux a file whose recorded time differs from its modification time
// counts as changed since its last backup.

#include "admin/archiveattribute.h"

#include <QFile>
#include <QString>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(Q_OS_LINUX)
#include <sys/stat.h>
#include <sys/xattr.h>
#endif

namespace admin::archive {

#if defined(Q_OS_WIN)

bool hasArchiveAttribute(const QString& path) {
    const DWORD a = GetFileAttributesW(reinterpret_cast<LPCWSTR>(path.utf16()));
    // A file whose attributes cannot be read counts as set, so an incremental backup still takes
    // it.
    return a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_ARCHIVE) != 0;
}

void clearArchiveAttribute(const QString& path) {
    const auto name = reinterpret_cast<LPCWSTR>(path.utf16());
    const DWORD a = GetFileAttributesW(name);
    // Only the archive bit is removed and the other attribute bits are kept. A file whose
    // attributes cannot be read is left alone.
    if (a != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesW(name, a & ~FILE_ATTRIBUTE_ARCHIVE);
}

#elif defined(Q_OS_LINUX)

namespace {

constexpr char kAttribute[] = "user.ledgora.archived";

bool modificationTime(const QByteArray& name, long long& nanoseconds) {
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return false;
    // Seconds and nanoseconds are folded into one count: 2 s and 5 ns give 2000000005.
    nanoseconds = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return true;
}

} // namespace

bool hasArchiveAttribute(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    long long now = 0;
    // A file that cannot be stat'ed counts as set.
    if (!modificationTime(name, now))
        return true;
    long long recorded = 0;
    const ssize_t got = ::getxattr(name.constData(), kAttribute, &recorded, sizeof recorded);
    // A missing record, a failed read (-1) or a record of the wrong size counts as set, and so
    // does a time that no longer matches.
    return got != ssize_t(sizeof recorded) || recorded != now;
}

void clearArchiveAttribute(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    long long now = 0;
    // The setxattr result is not checked. A file that cannot be stat'ed gets no record.
    if (modificationTime(name, now))
        ::setxattr(name.constData(), kAttribute, &now, sizeof now, 0);
}

#else

// Without a platform mechanism every file counts as set, and clearing does nothing.
bool hasArchiveAttribute(const QString&) {
    return true;
}
void clearArchiveAttribute(const QString&) {}

#endif

} // namespace admin::archive
