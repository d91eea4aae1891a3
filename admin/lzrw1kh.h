#pragma once
// lzrw1kh.h: the decoder of LZRW1/KH, the compression of legacy archive blocks ("ECS").
// Only decoding exists: archives are never written with it.
//
// A chunk starts with a flag byte. 0x80: the rest is stored as it is. Otherwise bytes 2-3
// are a 16-bit control word (high byte first) whose bits, from the top, select the items
// that follow; after 16 items the next two bytes are a new control word. Bit 0: one literal
// byte. Bit 1: a copy item of two bytes, a 12-bit offset (first byte, high four bits of the
// second) and a 4-bit count; offset > 0 copies count + 3 bytes from offset bytes back in the
// output (overlap allowed); offset 0 is a run of four bytes, whose second and third bytes
// give a count c (high byte first) and whose fourth byte is repeated c + 16 times.
// Example: 00 40 00 'a' 00 00 05 'b' gives "a" and then "b" 21 times.

#include <optional>

namespace admin::archive {

// Decodes `size` bytes of `in` into `out` of `capacity` bytes. Returns the decoded length,
// or nullopt when the chunk is malformed: an item cut short, a copy reaching before the
// start of the output, or output beyond `capacity`.
std::optional<int> lzrw1khDecode(const unsigned char* in, int size, unsigned char* out,
                                 int capacity);

} // namespace admin::archive
