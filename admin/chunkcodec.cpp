// chunkcodec.cpp: zlib calls for one chunk (contract in chunkcodec.h).
// Invariants:
//   (1) Every chunk is its own stream: initialised and ended around one deflate or inflate
//       call, so a reader needs no state between chunks and a volume may break anywhere.
//   (2) zlib is called only through deflateInit_ (via deflateInit2), deflate, deflateEnd,
//       inflateInit_ (via inflateInit), inflate and inflateEnd, with the default allocators.

#include "admin/chunkcodec.h"

#include <zlib.h>

#include "admin/archiveformat.h"

namespace admin::archive {

int deflateChunk(int zlibLevel, const char* in, int size, char* out) {
    Q_ASSERT(size > 0 && size <= kChunkSize);
    z_stream z{};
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
    z_stream z{};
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
