// lzrw1kh.cpp: LZRW1/KH decoding of one legacy chunk (format in lzrw1kh.h).
// Invariants:
//   (1) No read past `size` bytes of input and no write past `capacity` bytes of output,
//       whatever the input: every item is bounds-checked before it is used.
//   (2) A copy never starts before the first output byte.

#include "admin/lzrw1kh.h"

#include <cstring>

namespace admin::archive {

std::optional<int> lzrw1khDecode(const unsigned char* in, int size, unsigned char* out,
                                 int capacity) {
    if (size <= 0)
        return 0;
    if (in[0] == 0x80) {
        if (size - 1 > capacity)
            return std::nullopt;
        std::memcpy(out, in + 1, size_t(size - 1));
        return size - 1;
    }
    if (size < 3)
        return std::nullopt;
    unsigned control = (unsigned(in[1]) << 8) | in[2];
    int bitsLeft = 16;
    int x = 3;
    int y = 0;
    while (x < size) {
        if (bitsLeft == 0) {
            if (x + 2 > size)
                return std::nullopt;
            control = (unsigned(in[x]) << 8) | in[x + 1];
            bitsLeft = 16;
            x += 2;
            if (x >= size)
                break; // a control word with no items left is harmless
        }
        if ((control & 0x8000u) == 0) {
            if (y >= capacity)
                return std::nullopt;
            out[y++] = in[x++];
        } else {
            if (x + 2 > size)
                return std::nullopt;
            const int offset = (int(in[x]) << 4) | (in[x + 1] >> 4);
            if (offset == 0) {
                if (x + 4 > size)
                    return std::nullopt;
                const int count = ((int(in[x + 1]) << 8) | in[x + 2]) + 16;
                if (count > capacity - y)
                    return std::nullopt;
                std::memset(out + y, in[x + 3], size_t(count));
                y += count;
                x += 4;
            } else {
                const int count = (in[x + 1] & 0x0F) + 3;
                if (offset > y || count > capacity - y)
                    return std::nullopt;
                for (int i = 0; i < count; ++i, ++y)
                    out[y] = out[y - offset];
                x += 2;
            }
        }
        control = (control << 1) & 0xFFFFu;
        --bitsLeft;
    }
    return y;
}

} // namespace admin::archive
