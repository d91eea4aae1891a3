#pragma once
// big5.h: Big5 (code page 950) text metrics and conversion.
// Internal text is Unicode; Big5 is used where bytes matter: field widths, byte-based cuts,
// font sizes from byte length, archive names and installer scripts.
// Invariants:
//   (1) A cut never splits a two-byte character: it keeps the longest prefix whose Big5
//       length is at most the limit.
//   (2) Conversion refuses a character that code page 950 cannot hold (ErrorCode::NotBig5,
//       naming the character); only big5Length() counts such a character as two bytes so
//       that layout code can measure any text.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include "core/result.h"

namespace platform {

// Bytes the text takes in Big5; a character Big5 cannot hold counts as two.
int big5Length(QStringView text);
// Bytes the text takes in Big5, or NotBig5 for the first character Big5 cannot hold.
core::Result<int> big5LengthChecked(QStringView text);
// The longest prefix of `text` that fits in `maxBytes` Big5 bytes.
QString big5Cut(QStringView text, int maxBytes);
core::Result<QByteArray> toBig5(QStringView text);
core::Result<QString> fromBig5(const QByteArray& bytes);

} // namespace platform
