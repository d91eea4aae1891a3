// tjzbackupfileread.cpp: TJzBackupFile::Restore and ReadArchiveInfo, reading an archive
// and its volumes.
// Invariants:
//   (1) Every length read from an archive is checked against archiveformat.h's limits
//       before anything is allocated or read for it; a short read or an unknown block
//       marker is an ArchiveFault, never undefined behaviour.
//   (2) A restore writes only to restoreTargetPath() of a stored name inside its target
//       directory (or where OnRestoreFile, the caller's own code, redirects it).
//   (3) A restored file is written to a temporary file beside its target (QSaveFile) and
//       renamed over the target only when its entry is complete: the next entry or the End
//       value has been read, not a volume break. A failure, a cancellation or a damaged
//       archive discards the file in hand, so no target is ever left half written.
//   (4) Volumes are taken strictly in order (2, 3, ...) from beside the first volume: a
//       damaged volume break cannot send the reader round in circles or elsewhere.
// Flow: header -> (entry | volume break)* -> End. Writing: tjzbackupfilewrite.cpp.

#include "admin/tjzbackupfile.h"

#include <cstring>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "admin/archiveformat.h"
#include "admin/archiveio.h"
#include "admin/archiverun.h"
#include "admin/chunkcodec.h"
#include "admin/dosdatetime.h"
#include "admin/lzrw1kh.h"
#include "admin/restoretarget.h"
#include "platform/big5.h"

namespace admin {

using namespace archive;

// Per-operation read state, built fresh by Restore and ReadArchiveInfo. `in` reads either the
// opened volume `file` or the caller's input stream. `packed` and `plain` are allocated once at
// their largest sizes, and readBlock checks every chunk length against its limit before reading
// into them.
struct TJzBackupFile::Reading {
    QString path; // current volume
    int volume = 1;
    bool fromStream = false;
    QString targetDir;
    QFile file;
    BufferedReader in;
    BufferedWriter target; // the restored file in hand
    qint64 totalSize = 0;  // the header's TotalSize, for Percent
    std::unique_ptr<char[]> packed{new char[kMaxLegacyChunk]};
    std::unique_ptr<char[]> plain{new char[kMaxLegacyOutput]};
};

// The file being restored, kept outside Restore's try block so the catch can still discard it. It
// stays open across volume breaks and is committed only by finishEntry.
struct TJzBackupFile::Entry {
    std::unique_ptr<QSaveFile> file; // null when no file is being restored
    QString target;
    qint32 fileTime = 0;
};

namespace {

// Turns a short read into a BadFormat fault, so callers need no check of their own.
qint32 readInt32(BufferedReader& in) {
    const auto value = in.readInt32();
    if (!value)
        throw ArchiveFault{ArchiveError::BadFormat};
    return *value;
}

// The length is checked before any allocation. Zero is refused here because Restore treats a zero
// length as the End value before it calls this.
QByteArray readName(BufferedReader& in, qint32 length) {
    if (length <= 0 || length > kMaxNameLength)
        throw ArchiveFault{ArchiveError::BadFormat};
    QByteArray name(length, Qt::Uninitialized);
    if (!in.readExact(name.data(), length))
        throw ArchiveFault{ArchiveError::BadFormat};
    return name;
}

// Whether an entry is restored before OnRestoreFile has its say. Both times are compared as DOS
// date-time integers. Example: with rmNewer and an existing target stamped older than
// `storedTime`, `older` is true, so the entry is restored. `older` already implies `exists`, so
// rmExistingNewer needs no separate check.
bool presetRestore(TRestoreMode mode, const QString& target, qint32 storedTime) {
    const bool exists = QFileInfo::exists(target);
    const bool older = exists && fileDosDateTime(target) < storedTime;
    switch (mode) {
    case TRestoreMode::rmAll:
        return true;
    case TRestoreMode::rmNoOverwrite:
        return !exists;
    case TRestoreMode::rmNewer:
        return !exists || older;
    case TRestoreMode::rmExisting:
        return exists;
    case TRestoreMode::rmExistingNewer:
        return older;
    }
    // Reached only with a value outside the enum.
    return false;
}

// Faults that end an operation come back to the caller as an Io error carrying the code's message.
// They do not go through reportError.
core::Error faultError(const ArchiveFault& fault) {
    return core::makeError(core::ErrorCode::Io, archiveErrorMessage(fault.code));
}

} // namespace

// --- Header and data blocks ---

bool TJzBackupFile::readHeader(Reading& r, QString& title) {
    // The header is read in this order: title length, title bytes, TotalSize, FileCount. Any short
    // read or an out-of-range title length gives false, and the run-time values are left untouched
    // until every field has been read.
    const auto titleLength = r.in.readInt32();
    if (!titleLength || *titleLength < 0 || *titleLength > kMaxTitleLength)
        return false;
    QByteArray bytes(*titleLength, Qt::Uninitialized);
    if (!r.in.readExact(bytes.data(), bytes.size()))
        return false;
    const auto total = r.in.readInt32();
    const auto count = r.in.readInt32();
    if (!total || !count)
        return false;
    m_totalSize = *total;
    m_fileCount = *count;
    const auto text = platform::fromBig5(bytes);
    // A title that is not valid Big5 is taken as UTF-8.
    title = text ? *text : QString::fromUtf8(bytes);
    return true;
}

// One block: a four-byte marker, then length-prefixed chunks. A legacy block gives its byte count
// first; a zlib block ends with a zero chunk length. A negative zlib length means the chunk is
// stored raw. A null sink skips the data unread. Decoding or sink failures set an error and
// return; setError clears m_continue, so every caller stops.
void TJzBackupFile::readBlock(Reading& r, const Sink& sink, const QString& progressName) {
    char marker[4];
    if (!r.in.readExact(marker, 4))
        throw ArchiveFault{ArchiveError::BadFormat};
    // strnlen lets a marker shorter than four bytes, padded with NULs, match its constant.
    const QByteArray kind(marker, qsizetype(strnlen(marker, 4)));
    const bool legacy = kind == kLegacyMarker;
    if (!legacy && kind != kZlibMarker)
        throw ArchiveFault{ArchiveError::BadFormat};

    // A zlib block starts at 1 so the loop runs until its BlockEnd. For legacy, each chunk uses
    // its size plus the four-byte prefix. Example: remaining 1000 and a chunk of 600 leave 1000 -
    // 604 = 396.
    qint64 remaining = legacy ? readInt32(r.in) : 1; // legacy: bytes left in the block
    while (m_continue && remaining > 0) {
        const qint32 n = readInt32(r.in);
        if (!legacy && n == 0)
            return; // BlockEnd
        const bool raw = !legacy && n < 0;
        const int limit = legacy ? kMaxLegacyChunk : kChunkSize;
        if (n < -limit || n > limit || (legacy && n < 0))
            throw ArchiveFault{ArchiveError::BadFormat};
        const int size = raw ? -n : n;
        if (legacy)
            remaining -= qint64(size) + 4;
        if (!sink) {
            if (!r.in.skip(size))
                throw ArchiveFault{ArchiveError::BadFormat};
            processMessages();
            continue;
        }
        if (!r.in.readExact(r.packed.get(), size))
            throw ArchiveFault{ArchiveError::BadFormat};
        const char* data = r.packed.get();
        int length = size;
        if (!raw) {
            if (legacy) {
                const auto decoded =
                    lzrw1khDecode(reinterpret_cast<const uchar*>(data), size,
                                  reinterpret_cast<uchar*>(r.plain.get()), kMaxLegacyOutput);
                length = decoded ? *decoded : -1;
            } else {
                length = inflateChunk(data, size, r.plain.get());
            }
            if (length < 0) {
                setError(ArchiveError::Compression);
                return;
            }
            data = r.plain.get();
        }
        if (!sink(data, length)) {
            setError(ArchiveError::ReadFile);
            return;
        }
        processMessages();
        // Only the bytes of restored files count toward Percent. Skipped entries and the file-ID
        // list pass an empty name.
        if (!progressName.isEmpty()) {
            m_processedBytes += length;
            raiseProgress(progressName, m_processedBytes, r.totalSize);
        }
    }
}

// --- Restore ---

core::Result<bool> TJzBackupFile::Restore(const QString& archivePath, const QString& targetDir) {
    m_lastError = ArchiveError::None;
    m_errorDetail.clear();
    m_processedFiles = 0;
    m_processedBytes = 0;
    m_continue = true;
    // An empty target is reported at once, unlike the silent false for a missing archive or a null
    // input stream.
    if (targetDir.trimmed().isEmpty()) {
        setError(ArchiveError::NoTarget);
        reportError();
        return false;
    }
    Reading r;
    r.path = archivePath;
    r.fromStream = archivePath == QLatin1String(kStreamName);
    r.targetDir = targetDir;
    QIODevice* device = r.fromStream ? m_inputStream : &r.file;
    if (!device)
        return false;
    if (!r.fromStream) {
        if (!QFileInfo::exists(archivePath))
            return false;
        r.file.setFileName(archivePath);
        // An unopenable archive is returned as an Error, not reported.
        if (!r.file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return faultError({ArchiveError::ReadArchive});
    }
    BusyFlag busy(m_busy);
    r.in.attach(device);
    Entry entry;
    try {
        QString title;
        if (!readHeader(r, title))
            throw ArchiveFault{ArchiveError::ReadArchive};
        r.totalSize = m_totalSize;
        // -1 only lets the loop start.
        qint32 nameLength = -1;
        while (nameLength != 0 && m_continue) {
            nameLength = readInt32(r.in);
            if (nameLength == 0)
                break;
            const QByteArray name = readName(r.in, nameLength);
            // A volume break must name exactly the next volume and never appears in a stream. The
            // entry in hand continues on the new volume instead of being finished.
            if (const auto volume = volumeOfBreak(name)) {
                if (r.fromStream || *volume != r.volume + 1)
                    throw ArchiveFault{ArchiveError::BadFormat};
                continueEntry(r, entry, *volume);
                continue;
            }
            // A new name means the previous entry is complete, so its temporary file is committed
            // before the next one starts.
            finishEntry(r, entry);
            const qint32 fileTime = readInt32(r.in);
            // If that commit failed, m_continue is now false, so the entry is not restored and the
            // loop ends.
            if (m_continue)
                restoreEntry(r, name, fileTime, entry);
        }
        // Only the End value commits the last entry. After a cancellation nameLength is non-zero,
        // so the entry is discarded below instead.
        if (nameLength == 0)
            finishEntry(r, entry);
    } catch (const ArchiveFault& fault) {
        discardEntry(r, entry);
        return faultError(fault);
    }
    discardEntry(r, entry);
    r.file.close();
    // Example: a Cancel during a block leaves m_continue false, so the result is false with no
    // error box.
    const bool restored = m_lastError == ArchiveError::None && m_continue;
    // done = total = 1 gives Percent 100, raised whether or not the restore succeeded.
    raiseProgress({}, 1, 1);
    reportError();
    return restored;
}

// The file-ID list is never written: doRestore stays false and its block is skipped. An unsafe or
// non-Big5 name sets the UnsafeName error (raw bytes percent-encoded) and returns without reading
// the block. m_continue is then false, so Restore stops.
void TJzBackupFile::restoreEntry(Reading& r, const QByteArray& name, qint32 fileTime,
                                 Entry& entry) {
    const bool isFileList = name == kFileListName;
    QString target;
    bool doRestore = false;
    if (!isFileList) {
        const auto decoded = platform::fromBig5(name);
        const auto path =
            decoded ? restoreTargetPath(*decoded, r.targetDir, m_restoreFullPath) : std::nullopt;
        if (!path) {
            setError(ArchiveError::UnsafeName,
                     decoded ? *decoded : QString::fromLatin1(name.toPercentEncoding()));
            return;
        }
        target = *path;
        doRestore = presetRestore(m_restoreMode, target, fileTime);
        // A target that OnRestoreFile changes is used as given, without another restoreTargetPath
        // check.
        if (OnRestoreFile)
            OnRestoreFile(*this, target, fileTime, doRestore);
    }
    if (doRestore) {
        const QString directory = QFileInfo(target).absolutePath();
        QDir().mkpath(directory);
        // A directory that could not be made skips the entry silently instead of failing.
        doRestore = QFileInfo(directory).isDir();
    }
    if (!doRestore) {
        readBlock(r, nullptr, {});
        return;
    }
    entry.file = std::make_unique<QSaveFile>(target);
    entry.target = target;
    entry.fileTime = fileTime;
    // On an open failure the block stays unread, but the error ends Restore's loop.
    if (!entry.file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        setError(ArchiveError::ReadFile, QDir::toNativeSeparators(target));
        discardEntry(r, entry);
        return;
    }
    r.target.attach(entry.file.get());
    // A fault inside a restored file's block is reported as a ReadFile error naming the target,
    // not returned as an Error.
    try {
        readBlock(
            r, [&r](const char* data, int size) { return r.target.write(data, size); }, target);
    } catch (const ArchiveFault&) {
        setError(ArchiveError::ReadFile, QDir::toNativeSeparators(target));
    }
    if (m_lastError != ArchiveError::None)
        discardEntry(r, entry);
}

// If the user declines the volume, askForVolume has already cleared m_continue. A skipped entry's
// continuation is skipped too. Faults here are not caught, so Restore returns them as an Error.
void TJzBackupFile::continueEntry(Reading& r, Entry& entry, int volume) {
    if (!openVolume(r, volume))
        return;
    if (!entry.file) {
        readBlock(r, nullptr, {});
        return;
    }
    readBlock(
        r, [&r](const char* data, int size) { return r.target.write(data, size); }, entry.target);
    if (m_lastError != ArchiveError::None)
        discardEntry(r, entry);
}

// The file time is set before commit renames the temporary file over the target. Both the writer's
// result and the commit must succeed for the file to count.
void TJzBackupFile::finishEntry(Reading& r, Entry& entry) {
    if (!entry.file)
        return;
    const bool written = r.target.detach();
    setFileDosDateTime(*entry.file, entry.fileTime);
    if (written && entry.file->commit())
        ++m_processedFiles;
    else
        setError(ArchiveError::ReadFile, QDir::toNativeSeparators(entry.target));
    entry.file.reset();
}

// The writer is detached first so it never points at a freed QSaveFile. Calling this with no file
// in hand does nothing harmful.
void TJzBackupFile::discardEntry(Reading& r, Entry& entry) {
    r.target.attach(nullptr);
    entry.file.reset(); // QSaveFile removes its temporary file unless committed
}

// The current volume is closed before asking, so its medium can be swapped. The prompt repeats
// until the next volume's path is a file, or the user cancels.
bool TJzBackupFile::openVolume(Reading& r, int volume) {
    r.in.detach();
    r.file.close();
    QString next;
    do {
        if (!askForVolume(volume))
            return false;
        next = volumePath(r.path, volume);
    } while (!QFileInfo(next).isFile());
    r.path = next;
    r.volume = volume;
    r.file.setFileName(next);
    // An unopenable volume ends Restore with an Error.
    if (!r.file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw ArchiveFault{ArchiveError::ReadArchive};
    r.in.attach(&r.file);
    return true;
}

// --- ReadArchiveInfo ---

void TJzBackupFile::ReadArchiveInfo(const QString& archivePath, QStringList* fileIds,
                                    QString& title) {
    // Outputs are cleared first, so a missing archive or null stream leaves them empty. m_busy is
    // never set here.
    title.clear();
    if (fileIds)
        fileIds->clear();
    m_totalSize = 0;
    m_fileCount = 0;
    m_processedFiles = 0;
    m_lastError = ArchiveError::None;
    m_errorDetail.clear();
    Reading r;
    r.fromStream = archivePath == QLatin1String(kStreamName);
    QIODevice* device = r.fromStream ? m_inputStream : &r.file;
    if (!device || (!r.fromStream && !QFileInfo::exists(archivePath)))
        return;
    if (!r.fromStream) {
        r.file.setFileName(archivePath);
        if (!r.file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            setError(ArchiveError::ReadArchive);
            reportError();
            return;
        }
    }
    r.in.attach(device);
    try {
        if (!readHeader(r, title))
            throw ArchiveFault{ArchiveError::BadFormat};
        const qint32 nameLength = readInt32(r.in);
        // Only the first entry is examined, and only when `fileIds` is given; the short-circuit
        // leaves the name unread otherwise.
        if (nameLength > 0 && fileIds && readName(r.in, nameLength) == kFileListName) {
            readInt32(r.in); // the list's own file time
            // readBlock loops only while m_continue is true, which nothing else here sets.
            m_continue = true;
            QByteArray text;
            readBlock(r,
                      [&text](const char* data, int size) {
                          // A list beyond kMaxFileListBytes makes the sink refuse it, which
                          // readBlock turns into an error and the check below turns into
                          // BadFormat.
                          if (text.size() + size > kMaxFileListBytes)
                              return false;
                          text.append(data, size);
                          return true;
                      },
                      {});
            const auto decoded = platform::fromBig5(text);
            if (m_lastError != ArchiveError::None || !decoded)
                throw ArchiveFault{ArchiveError::BadFormat};
            // Example: "a\r\nb\r\n" splits into "a", "b", "" and becomes ["a", "b"].
            QStringList lines = decoded->split(u'\n');
            if (!lines.isEmpty() && lines.back().isEmpty())
                lines.removeLast();
            for (QString& line : lines)
                if (line.endsWith(u'\r'))
                    line.chop(1);
            *fileIds = lines;
        }
    } catch (const ArchiveFault&) {
        // Every fault, including a bad header, is reported as BadFormat and shown at once by
        // reportError.
        setError(ArchiveError::BadFormat);
    }
    r.file.close();
    reportError();
}

} // namespace admin
