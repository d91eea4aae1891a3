#pragma once
// archiveio.h: sequential reading and writing through one fixed buffer over a QIODevice,
// for archive volumes and for the files they hold. Integers are 32-bit little-endian.
// Invariants:
//   (1) Each object owns one buffer of kIoBufferSize bytes for its whole life, whatever the
//       size of the files it serves (constant memory).
//   (2) A writer that failed once stays failed (ok() false) until it is attached again, so
//       a caller may check once after a run of writes.
// The archive layout is in archiveformat.h.

#include <memory>
#include <optional>

#include <QtGlobal>

class QIODevice;

namespace admin::archive {

constexpr qsizetype kIoBufferSize = qsizetype(1) << 20;

class BufferedWriter {
public:
    BufferedWriter();
    // Starts writing to `device` (open for writing); the position counts from 0.
    void attach(QIODevice* device);
    // Flushes and lets the device go; false when the flush failed.
    bool detach();
    bool write(const char* data, qsizetype size);
    bool writeInt32(qint32 value);
    bool flush();
    // Bytes written since attach(), buffered ones included.
    qint64 position() const { return m_flushed + m_used; }
    bool ok() const { return m_ok; }

private:
    QIODevice* m_device = nullptr;
    std::unique_ptr<char[]> m_buffer;
    qsizetype m_used = 0;
    qint64 m_flushed = 0;
    bool m_ok = true;
};

class BufferedReader {
public:
    BufferedReader();
    // Starts reading `device` (open for reading) from its current position.
    void attach(QIODevice* device);
    void detach() { attach(nullptr); }
    // Reads up to `size` bytes; fewer only at the end of the device; -1 on a read error.
    qsizetype readUpTo(char* data, qsizetype size);
    // False when the device ends or fails first.
    bool readExact(char* data, qsizetype size);
    std::optional<qint32> readInt32();
    // Moves forward; false when the device ends or fails first.
    bool skip(qint64 size);

private:
    bool refill();

    QIODevice* m_device = nullptr;
    std::unique_ptr<char[]> m_buffer;
    qsizetype m_begin = 0;
    qsizetype m_end = 0;
    bool m_failed = false;
};

} // namespace admin::archive
