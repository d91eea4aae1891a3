#pragma once
// hexdigits.h: hexadecimal text of numbers and dotted addresses read from such text (the main
// window shows the host's address this way).

#include <cstdint>

#include <QString>

namespace shell {

// Upper-case hexadecimal of `value`, zero-padded to at least `minDigits` digits:
// ToHexDigits(0xC0A8, 6) gives "00C0A8".
QString ToHexDigits(std::uint64_t value, int minDigits);

// Reads `hex` two digits at a time and joins their decimal values with ".":
// "C0A80001" gives "192.168.0.1". Text of odd length or with a non-hexadecimal character
// gives an empty result.
QString HexToDottedAddress(const QString& hex);

} // namespace shell
