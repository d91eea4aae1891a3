// big5.cpp: code page 950 through glibc iconv ("CP950").
// Each character is measured alone: Big5 is stateless, so per-character lengths add up.
// ASCII is one byte by definition and never reaches iconv (the common case stays cheap).

#include "platform/big5.h"

#include <array>
#include <cstdint>
#include <iconv.h>

#include <QList>

namespace platform {
namespace {

// Owns one iconv descriptor. Copying is deleted because the destructor closes the descriptor, so
// two copies would close it twice.
class Converter {
public:
    // iconv_open reports failure as (iconv_t)-1. That value is kept, so valid() and the destructor
    // can tell a real descriptor apart.
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts the whole input; false when a sequence cannot be converted.
    bool convert(const QByteArray& in, QByteArray& out) {
        // Calling iconv with all null arguments resets the conversion state, so a call that failed
        // earlier leaves nothing behind for this one.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        // The buffer is four times the input plus slack, so a single iconv call can finish.
        // Running out of room would also count as failure.
        out.resize(in.size() * 4 + 8);
        char* src = const_cast<char*>(in.constData());
        size_t srcLeft = static_cast<size_t>(in.size());
        char* dst = out.data();
        size_t dstLeft = static_cast<size_t>(out.size());
        // (size_t)-1 covers unconvertible, invalid and incomplete input; any of them returns
        // false.
        if (iconv(m_cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1))
            return false;
        // dstLeft is the unused tail. For example, "中" is 3 UTF-8 bytes, giving a 20-byte buffer;
        // 2 bytes are written, 18 are left, and out ends at 2 bytes.
        out.resize(out.size() - static_cast<qsizetype>(dstLeft));
        return true;
    }

private:
    iconv_t m_cd;
};

// thread_local gives each thread its own descriptor, opened on that thread's first call, so no
// thread shares iconv's conversion state.
Converter& toCp950() {
    thread_local Converter c("CP950", "UTF-8");
    return c;
}

Converter& fromCp950() {
    thread_local Converter c("UTF-8", "CP950");
    return c;
}

// Big5 length of one code point, or -1 when Big5 cannot hold it.
int convertedLength(char32_t cp) {
    QByteArray out;
    const QByteArray in = QString::fromUcs4(&cp, 1).toUtf8();
    // Without a usable CP950 converter, every non-ASCII code point measures -1.
    if (!toCp950().valid() || !toCp950().convert(in, out))
        return -1;
    return static_cast<int>(out.size());
}

// Lengths of the Basic Multilingual Plane, learnt on first use (0 = not yet known).
int charLength(char32_t cp) {
    if (cp < 0x80)
        return 1;
    if (cp > 0xFFFF)
        return convertedLength(cp);
    // Per-thread cache of BMP code points, zero-filled. After the first lookup a slot holds -1
    // (unrepresentable) or the byte count. Code points above U+FFFF are converted on every call
    // instead.
    thread_local std::array<std::int8_t, 0x10000> known{};
    std::int8_t& k = known[cp];
    if (k == 0)
        k = static_cast<std::int8_t>(convertedLength(cp));
    return k;
}

// The hex is padded to four digits: 0x4E2D gives "「中」(U+4E2D)" and 0xE9 gives "U+00E9". toUpper
// applies to the whole text, the quoted character included.
QString describe(char32_t cp) {
    return QStringLiteral("「%1」(U+%2)")
        .arg(QString::fromUcs4(&cp, 1))
        .arg(static_cast<uint>(cp), 4, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace

// toUcs4 joins surrogate pairs, so each code point is measured once. An unrepresentable one adds
// 2.
int big5Length(QStringView text) {
    int total = 0;
    for (char32_t cp : text.toUcs4()) {
        const int n = charLength(cp);
        total += n < 0 ? 2 : n;
    }
    return total;
}

// Stops at the first code point that cannot be represented and names it.
core::Result<int> big5LengthChecked(QStringView text) {
    int total = 0;
    for (char32_t cp : text.toUcs4()) {
        const int n = charLength(cp);
        if (n < 0)
            return core::makeError(core::ErrorCode::NotBig5,
                                   QStringLiteral("Big5 無法表示字元 %1").arg(describe(cp)));
        total += n;
    }
    return total;
}

// Walks UTF-16 units and joins pairs itself, so `end` stays a UTF-16 index for left(). It stops at
// the first character that does not fit. For "中a文" with maxBytes 3: 中 uses 2, a brings it to 3,
// and 文 would make 5, so the result is "中a". A maxBytes of zero or less gives an empty string.
QString big5Cut(QStringView text, int maxBytes) {
    int used = 0;
    qsizetype end = 0;
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        const char32_t cp = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        int n = charLength(cp);
        if (n < 0)
            n = 2;
        if (used + n > maxBytes)
            break;
        used += n;
        i += pair ? 2 : 1;
        end = i;
    }
    return text.left(end).toString();
}

core::Result<QByteArray> toBig5(QStringView text) {
    QByteArray out;
    // The whole text is converted first. Only on failure is it scanned to find the character to
    // name.
    if (toCp950().valid() && toCp950().convert(text.toUtf8(), out))
        return out;
    const auto checked = big5LengthChecked(text);
    if (!checked)
        return checked.error();
    // Reached when no single character measures as unrepresentable.
    return core::makeError(core::ErrorCode::NotBig5, QStringLiteral("無法轉換為 Big5"));
}

core::Result<QString> fromBig5(const QByteArray& bytes) {
    QByteArray out;
    if (!fromCp950().valid() || !fromCp950().convert(bytes, out))
        return core::makeError(
            core::ErrorCode::NotBig5,
            QStringLiteral("不是有效的 Big5 文字: %1").arg(QString::fromLatin1(bytes.toHex())));
    return QString::fromUtf8(out);
}

} // namespace platform
