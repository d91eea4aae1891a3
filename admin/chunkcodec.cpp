// chunkcodec.cpp: zlib calls for one chunk (contract in chunkcodec.h).
// Invariants:
//   (1) Every chunk is its own stream: initialised and ended around one deflate or inflate
//       call, so a reader needs no state between chunks and a volume may break anywhere.
//   (2) zlib is called only through deflateInit_ (via deflateInit2), deflate, deflateEnd,
//       inflateInit_ (via inflateInit), inflate and inflateEnd.
//   (3) The streams get our own allocation functions: plain heap blocks, kept for reuse by
//       the next chunk of the same thread. A deflate stream takes about 260 KiB in blocks of
//       64 KiB; handing them back to the system after every 16 KiB chunk and faulting them
//       in again cost a third of a backup's time.

#include "admin/chunkcodec.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <zlib.h>

#include "admin/archiveformat.h"
#include "core/check.h"

namespace admin::archive {
namespace {

// Freed blocks by size; a stream asks for the same few sizes every time.
class BlockCache {
public:
    ~BlockCache() {
        for (const Block& b : m_free)
            std::free(b.data);
    }
    void* take(std::size_t size) {
        for (std::size_t i = 0; i < m_free.size(); ++i) {
            if (m_free[i].size != size)
                continue;
            void* data = m_free[i].data;
            m_free[i] = m_free.back();
            m_free.pop_back();
            return data;
        }
        return std::malloc(size);
    }
    void give(void* data, std::size_t size) {
        if (m_free.size() >= kMaxKept) {
            std::free(data);
            return;
        }
        m_free.push_back({data, size});
    }

private:
    static constexpr std::size_t kMaxKept = 16;
    struct Block {
        void* data;
        std::size_t size;
    };
    std::vector<Block> m_free;
};

// zlib passes the size only to the allocator, so each block carries it in front.
constexpr std::size_t kHeader = alignof(std::max_align_t);

BlockCache& cache() {
    thread_local BlockCache blocks;
    return blocks;
}

voidpf allocate(voidpf, uInt items, uInt size) {
    const std::size_t bytes = std::size_t(items) * size + kHeader;
    auto* block = static_cast<unsigned char*>(cache().take(bytes));
    if (!block)
        return Z_NULL;
    std::memcpy(block, &bytes, sizeof bytes);
    return block + kHeader;
}

void release(voidpf, voidpf address) {
    auto* block = static_cast<unsigned char*>(address) - kHeader;
    std::size_t bytes = 0;
    std::memcpy(&bytes, block, sizeof bytes);
    cache().give(block, bytes);
}

z_stream newStream() {
    z_stream z{};
    z.zalloc = allocate;
    z.zfree = release;
    return z;
}

} // namespace

int deflateChunk(int zlibLevel, const char* in, int size, char* out) {
    LEDGORA_CHECK(size > 0 && size <= kChunkSize);
    z_stream z = newStream();
    if (deflateInit2(&z, zlibLevel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return -1;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
    z.avail_in = uInt(size);
    z.next_out = reinterpret_cast<Bytef*>(out);
    z.avail_out = uInt(kChunkSize);
    const int result = deflate(&z, Z_FINISH);
    const int length = int(z.total_out);
    deflateEnd(&z);
    if (result == Z_STREAM_END)
        return length;
    // Z_OK: the output buffer filled before the stream ended, so the chunk does not shrink.
    return result == Z_OK ? 0 : -1;
}

int inflateChunk(const char* in, int size, char* out) {
    z_stream z = newStream();
    if (inflateInit(&z) != Z_OK)
        return -1;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
    z.avail_in = uInt(size);
    z.next_out = reinterpret_cast<Bytef*>(out);
    z.avail_out = uInt(kChunkSize);
    const int result = inflate(&z, Z_NO_FLUSH);
    const int length = int(z.total_out);
    inflateEnd(&z);
    // A stream that has not ended here is truncated or larger than a chunk: the writer
    // never makes one, so it is damage, not data.
    return result == Z_STREAM_END ? length : -1;
}

} // namespace admin::archive
