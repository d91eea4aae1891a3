// tjzbackupfilewrite.cpp: TJzBackupFile::Backup, writing an archive and its volumes.
// Invariants:
//   (1) Files are streamed through fixed buffers (archiveio.h): one chunk of at most 16384
//       bytes at a time, whatever the file's size.
//   (2) Each chunk is one zlib stream of the chosen level, or raw with a negative length
//       when the stream would not fit into 16384 bytes (chunkcodec.h).
//   (3) With a volume limit, a chunk is started only while the volume's position is below
//       MaxSize - 16484, so no volume grows past MaxSize by chunks; a block that stopped
//       there is followed by the volume break and the rest of the file goes on the next
//       volume.
//   (4) The End value is written only when every file went in with no error and no
//       cancellation; only then is the result true.
//   (5) The archive being written is never one of the files it archives (archivefilelist.h).
//   (6) Every volume is written to a temporary file beside its path (db/outputfile.h, which
//       also refuses a volume the output-target rule refuses) and all of
//       them are renamed into place only after the End value is in: a failed, cancelled or
//       killed backup leaves whatever archive was at those paths before untouched.
// Steps: build the list -> sizing pass (TotalSize, file-ID list) -> header -> entries -> End.

#include "admin/tjzbackupfile.h"

#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <zlib.h>

#include "admin/archivefilelist.h"
#include "admin/archiveformat.h"
#include "admin/archiveio.h"
#include "admin/archiverun.h"
#include "admin/archiveattribute.h"
#include "admin/chunkcodec.h"
#include "admin/dosdatetime.h"
#include "db/outputfile.h"
#include "platform/big5.h"
#include "platform/diskspace.h"

namespace admin {

using namespace archive;

namespace {

struct Source {
    QString path;     // as found; its time goes into the archive
    QString readFrom; // the file whose bytes are archived (path itself, or a stand-in)
    QByteArray name;  // stored name in Big5
    bool isFileList = false;
};

int zlibLevelOf(TCompressionLevel level) {
    switch (level) {
    case TCompressionLevel::clFastest:
        return 1;
    case TCompressionLevel::clNone:
        return 0;
    case TCompressionLevel::clDefault:
        return Z_DEFAULT_COMPRESSION;
    case TCompressionLevel::clMax:
        return 9;
    }
    return 1;
}

// The title is free text: a character Big5 cannot hold is stored as "?" rather than
// refusing the whole backup.
QByteArray titleBytes(const QString& title) {
    if (auto whole = platform::toBig5(title))
        return *whole;
    QByteArray bytes;
    for (const uint cp : title.toUcs4()) {
        const char32_t c = cp;
        const auto one = platform::toBig5(QString::fromUcs4(&c, 1));
        bytes += one ? *one : QByteArray("?");
    }
    return bytes;
}

core::Error cannotRead(const QString& path) {
    return core::makeError(core::ErrorCode::Io,
                           QStringLiteral("無法讀取檔案：") + QDir::toNativeSeparators(path));
}

} // namespace

struct TJzBackupFile::Writing {
    // Starts the volume at `path`; nullptr when it cannot be opened.
    QIODevice* openVolume(const QString& path) {
        auto file = std::make_unique<db::OutputFile>(path);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return nullptr;
        volumes.push_back(std::move(file));
        return &volumes.back()->device();
    }
    // Renames every volume into place (invariant 6).
    bool commitVolumes() {
        for (const auto& v : volumes)
            if (!v->commit())
                return false;
        return true;
    }

    QList<Source> sources;
    qint64 totalBytes = 0; // TotalSize before it is cut to 32 bits, for Percent
    int level = 1;
    bool limited = false; // volumes of MaxSize bytes
    QString path;         // current volume
    int volume = 1;
    std::vector<std::unique_ptr<db::OutputFile>> volumes; // uncommitted until the End value
    BufferedWriter out;
    BufferedReader in;
    std::unique_ptr<char[]> raw{new char[kChunkSize]};
    std::unique_ptr<char[]> packed{new char[kChunkSize]};
};

core::Result<bool> TJzBackupFile::Backup(const QStringList& masks, const QString& archivePath) {
    m_lastError = ArchiveError::None;
    m_errorDetail.clear();
    m_processedFiles = 0;
    m_processedBytes = 0;
    BusyFlag busy(m_busy);
    const bool toStream = archivePath == QLatin1String(kStreamName);

    Writing w;
    w.level = zlibLevelOf(m_compressionLevel);
    w.limited = m_maxSize > 0 && !toStream;
    w.path = archivePath;
    for (const ListedFile& f :
         buildFileList(masks, archivePath, m_backupMode == TBackupMode::bmIncremental)) {
        const QString readFrom = SourceOf ? SourceOf(f.path) : f.path;
        if (readFrom.isEmpty())
            continue;
        const auto name = platform::toBig5(f.name);
        if (!name)
            return core::makeError(core::ErrorCode::NotBig5,
                                   QStringLiteral("檔案名稱無法以 Big5 表示：") + f.path);
        w.sources.append({f.path, readFrom, *name, false});
    }
    m_continue = true;
    raiseProgress({}, 0, 1);

    // Sizing pass: TotalSize and the file-ID list.
    QByteArray idList;
    for (const Source& s : std::as_const(w.sources)) {
        QFile file(s.readFrom);
        if (!file.exists())
            continue;
        if (!file.open(QIODevice::ReadOnly))
            return cannotRead(s.path);
        w.totalBytes += file.size();
        if (m_saveFileId)
            idList += s.name + '\t' + QByteArray::number(fileDosDateTime(s.path)) + '=' +
                      QByteArray::number(file.size()) + "\r\n";
    }
    m_fileCount = qint32(w.sources.size());
    QTemporaryFile idFile(QDir::tempPath() + QStringLiteral("/FIDXXXXXX"));
    if (m_saveFileId) {
        if (!idFile.open() || idFile.write(idList) != idList.size() || !idFile.flush()) {
            setError(ArchiveError::FileIdList);
        } else {
            idFile.close();
            w.sources.prepend({idFile.fileName(), idFile.fileName(), kFileListName, true});
            w.totalBytes += idList.size();
        }
    }
    m_totalSize = qint32(std::min<qint64>(w.totalBytes, std::numeric_limits<qint32>::max()));
    if (w.limited && m_maxSize <= kVolumeReserve + 4)
        setError(ArchiveError::WriteArchive);

    // Header, entries, End.
    QIODevice* device = toStream ? m_outputStream : nullptr;
    if (m_continue) {
        if (!toStream)
            device = w.openVolume(archivePath);
        if (!device || !device->isWritable())
            writeFailed(w);
    }
    bool written = false;
    if (m_continue) {
        w.out.attach(device);
        const QByteArray title = titleBytes(m_backupTitle);
        w.out.writeInt32(qint32(title.size()));
        w.out.write(title.constData(), title.size());
        w.out.writeInt32(m_totalSize);
        w.out.writeInt32(m_fileCount);
        if (!w.out.ok())
            writeFailed(w);
        for (int i = 0; i < w.sources.size() && m_continue; ++i)
            writeEntry(w, i);
        if (m_continue) {
            w.out.writeInt32(0);
            written = w.out.flush();
            if (!written)
                writeFailed(w);
        }
        if (!w.out.detach() && m_lastError == ArchiveError::None)
            writeFailed(w);
        if (written && m_lastError == ArchiveError::None && !w.commitVolumes())
            writeFailed(w);
    }
    w.volumes.clear(); // uncommitted volumes vanish with their temporary files
    raiseProgress({}, 1, 1);
    reportError();
    return written && m_lastError == ArchiveError::None;
}

void TJzBackupFile::writeEntry(Writing& w, int index) {
    const Source& s = w.sources.at(index);
    QFile file(s.readFrom);
    if (!file.exists())
        return;
    w.out.writeInt32(qint32(s.name.size()));
    w.out.write(s.name.constData(), s.name.size());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        setError(ArchiveError::ReadFile);
        return;
    }
    w.out.writeInt32(fileDosDateTime(s.path));
    w.in.attach(&file);
    // The size taken now bounds what is archived: a file that grows meanwhile is cut
    // there, one that shrinks ends where its data ends.
    qint64 remaining = file.size();
    const QString shownName = s.isFileList ? QString() : s.path;
    do {
        writeBlock(w, remaining, shownName);
    } while (remaining > 0 && m_continue);
    w.in.detach();
    file.close();
    if (!w.out.ok() && m_lastError == ArchiveError::None)
        writeFailed(w);
    if (s.isFileList || m_lastError != ArchiveError::None)
        return;
    ++m_processedFiles;
    if (m_setArchiveFlag)
        clearArchiveAttribute(s.path);
}

void TJzBackupFile::writeBlock(Writing& w, qint64& remaining, const QString& fileName) {
    static constexpr char marker[4] = {kZlibMarker[0], kZlibMarker[1], kZlibMarker[2], 0};
    w.out.write(marker, 4);
    while (remaining > 0 && m_continue) {
        if (w.limited && w.out.position() >= qint64(m_maxSize) - kVolumeReserve)
            break;
        const int want = int(std::min<qint64>(kChunkSize, remaining));
        const qsizetype got = w.in.readUpTo(w.raw.get(), want);
        if (got < 0) {
            setError(ArchiveError::ReadFile);
            break;
        }
        if (got == 0) { // the file shrank since its size was taken
            remaining = 0;
            break;
        }
        remaining -= got;
        m_processedBytes += got;
        const int packed = deflateChunk(w.level, w.raw.get(), int(got), w.packed.get());
        if (packed < 0) {
            setError(ArchiveError::Compression);
            break;
        }
        if (packed > 0) {
            w.out.writeInt32(packed);
            w.out.write(w.packed.get(), packed);
        } else {
            w.out.writeInt32(-qint32(got));
            w.out.write(w.raw.get(), got);
        }
        if (!w.out.ok()) {
            writeFailed(w);
            break;
        }
        processMessages();
        raiseProgress(fileName, m_processedBytes, w.totalBytes);
    }
    w.out.writeInt32(0);
    if (!w.out.ok())
        writeFailed(w);
    if (remaining > 0 && m_continue)
        breakVolume(w);
}

void TJzBackupFile::writeFailed(const Writing& w) {
    // Nothing below a few chunks left on the volume's disk: the write failed for want of
    // space, which the user can mend, unlike an I/O error.
    const auto space = platform::diskSpace(w.path);
    setError(ArchiveError::WriteArchive, space && space->available < 4 * kChunkSize
                                             ? QStringLiteral("磁碟空間不足")
                                             : QString());
}

void TJzBackupFile::breakVolume(Writing& w) {
    ++w.volume;
    const QByteArray breakName = volumeBreakName(w.volume);
    w.out.writeInt32(qint32(breakName.size()));
    w.out.write(breakName.constData(), breakName.size());
    const bool flushed = w.out.detach();
    if (!flushed) {
        writeFailed(w);
        return;
    }
    if (!askForVolume(w.volume))
        return;
    w.path = volumePath(w.path, w.volume);
    QIODevice* next = w.openVolume(w.path);
    if (!next) {
        writeFailed(w);
        return;
    }
    w.out.attach(next);
}

} // namespace admin
