// archiveio.cpp: fixed-buffer sequential I/O for archives (contract in archiveio.h).
// Invariants (1) and (2) of archiveio.h. Also:
//   (3) A write at least as large as the buffer goes to the device directly, after what is
//       buffered, so order is kept and no byte is copied twice.

#include "admin/archiveio.h"

#include <algorithm>
#include <cstring>

#include <QIODevice>
#include <QtEndian>

namespace admin::archive {

// BufferedWriter collects writes in one heap buffer of kIoBufferSize bytes and hands them to the
// device when a write would overflow it, on flush() or on detach(). BufferedReader fills a buffer
// of the same size and serves bytes, integers and skips from it. For large requests it reads
// straight into the caller's memory, and on a device that is not sequential it seeks instead of
// reading. attach() resets counters and error state, so each device starts from position 0 with no
// earlier failure.
BufferedWriter::BufferedWriter() : m_buffer(new char[kIoBufferSize]) {}

void BufferedWriter::attach(QIODevice* device) {
    m_device = device;
    m_used = 0;
    m_flushed = 0;
    m_ok = device != nullptr;
}

bool BufferedWriter::detach() {
    const bool flushed = flush();
    m_device = nullptr;
    return flushed;
}

// Even on a short device write, m_flushed grows by m_used and the buffer empties, so position()
// counts bytes handed over rather than bytes stored.
bool BufferedWriter::flush() {
    if (!m_ok)
        return false;
    if (m_used > 0) {
        if (m_device->write(m_buffer.get(), m_used) != m_used)
            m_ok = false;
        m_flushed += m_used;
        m_used = 0;
    }
    return m_ok;
}

bool BufferedWriter::write(const char* data, qsizetype size) {
    if (!m_ok)
        return false;
    // With 1,000,000 bytes buffered, a 100,000-byte write exceeds 1,048,576, so the buffered bytes
    // go out first to keep their order.
    if (m_used + size > kIoBufferSize && !flush())
        return false;
    // The buffer is always empty here: any write this large made the sum exceed the buffer and
    // flushed it, unless m_used was already 0.
    if (size >= kIoBufferSize) {
        if (m_device->write(data, size) != size)
            m_ok = false;
        m_flushed += size;
        return m_ok;
    }
    // Reached only when m_used + size is at most kIoBufferSize, so the copy fits.
    std::memcpy(m_buffer.get() + m_used, data, size_t(size));
    m_used += size;
    return true;
}

bool BufferedWriter::writeInt32(qint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    return write(bytes, 4);
}

BufferedReader::BufferedReader() : m_buffer(new char[kIoBufferSize]) {}

void BufferedReader::attach(QIODevice* device) {
    m_device = device;
    m_begin = m_end = 0;
    m_failed = false;
}

bool BufferedReader::refill() {
    if (!m_device || m_failed)
        return false;
    // Returning 0 means end of data and leaves m_failed false. Only a negative result marks
    // failure, and that stops every later refill and direct read.
    const qint64 got = m_device->read(m_buffer.get(), kIoBufferSize);
    if (got < 0)
        m_failed = true;
    m_begin = 0;
    m_end = got > 0 ? qsizetype(got) : 0;
    return m_end > 0;
}

qsizetype BufferedReader::readUpTo(char* data, qsizetype size) {
    qsizetype done = 0;
    while (done < size) {
        // Buffered bytes are always drained before the device is read again, so the byte order is
        // kept.
        if (m_begin == m_end) {
            // A large read skips the buffer once it is empty.
            if (size - done >= kIoBufferSize && m_device && !m_failed) {
                const qint64 got = m_device->read(data + done, size - done);
                if (got < 0)
                    m_failed = true;
                if (got <= 0)
                    break;
                done += qsizetype(got);
                continue;
            }
            if (!refill())
                break;
        }
        const qsizetype take = std::min(size - done, m_end - m_begin);
        std::memcpy(data + done, m_buffer.get() + m_begin, size_t(take));
        m_begin += take;
        done += take;
    }
    // A partial count is replaced by -1 only when an error cut the request short; the bytes
    // already copied stay in `data`.
    return m_failed && done < size ? -1 : done;
}

bool BufferedReader::readExact(char* data, qsizetype size) {
    return readUpTo(data, size) == size;
}

std::optional<qint32> BufferedReader::readInt32() {
    char bytes[4];
    if (!readExact(bytes, 4))
        return std::nullopt;
    return qFromLittleEndian<qint32>(bytes);
}

bool BufferedReader::skip(qint64 size) {
    // Buffered bytes are consumed first, so the seek or the discarding reads start at the device's
    // real position.
    const qint64 buffered = std::min<qint64>(size, m_end - m_begin);
    m_begin += qsizetype(buffered);
    size -= buffered;
    if (size == 0)
        return true;
    if (!m_device || m_failed)
        return false;
    if (!m_device->isSequential()) {
        const qint64 left = m_device->size() - m_device->pos();
        // The reader moves to the end so that a later read finds no data, and reports the short
        // skip as a failure.
        if (left < size) {
            m_device->seek(m_device->size());
            return false;
        }
        return m_device->seek(m_device->pos() + size);
    }
    while (size > 0) {
        if (!refill())
            return false;
        const qint64 take = std::min<qint64>(size, m_end - m_begin);
        m_begin += qsizetype(take);
        size -= take;
    }
    return true;
}

} // namespace admin::archive
