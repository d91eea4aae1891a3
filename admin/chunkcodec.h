#pragma once
// chunkcodec.h: one archive chunk as one complete zlib stream, both ways.
// Compression: deflate with the chosen level, window bits 15, memory level 8, default
// strategy, zlib header and Adler-32 trailer, one Z_FINISH call into a chunk-sized buffer;
// a stream that does not fit is not used (the caller stores the bytes raw).
// Decompression: one inflate call into a chunk-sized buffer; only a stream that ends, with a
// good checksum, inside that buffer is accepted.

namespace admin::archive {

// Compresses `size` bytes (1 to kChunkSize) of `in` into `out` (kChunkSize bytes).
// Returns the stream's length; 0 when it would not fit into kChunkSize bytes (store raw);
// -1 when zlib fails.
int deflateChunk(int zlibLevel, const char* in, int size, char* out);

// Inflates the zlib stream of `size` bytes at `in` into `out` (kChunkSize bytes).
// Returns the byte count; -1 for a damaged or incomplete stream or one that inflates to
// more than kChunkSize bytes.
int inflateChunk(const char* in, int size, char* out);

} // namespace admin::archive
