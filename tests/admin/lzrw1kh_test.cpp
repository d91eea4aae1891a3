// lzrw1kh_test.cpp: decoding legacy chunks, and refusing malformed ones without reading or
// writing out of bounds.

#include "admin/lzrw1kh.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include "tests/support/printing.h"

using admin::archive::lzrw1khDecode;

namespace {

std::optional<QByteArray> decode(const QByteArray& chunk, int capacity = 32768) {
    // The output buffer is prefilled with 0xEE, and only the first n bytes the decoder reports are
    // returned. Anything it left unwritten past n is therefore never compared.
    QByteArray out(capacity, '\xEE');
    const auto n =
        lzrw1khDecode(reinterpret_cast<const unsigned char*>(chunk.constData()), int(chunk.size()),
                      reinterpret_cast<unsigned char*>(out.data()), capacity);
    // An empty optional from the decoder is a refusal; it is passed on as nullopt so a case can
    // expect the refusal itself.
    if (!n)
        return std::nullopt;
    return out.left(*n);
}

struct DecodeCase {
    const char* what;
    // Raw chunk bytes, built with bytes() so that zeros and values above 0x7F can be written
    // inline.
    QByteArray chunk;
    std::optional<QByteArray> expected; // nullopt: refused as malformed
    // This matches decode()'s default. Only "stored chunk beyond the output" lowers it, to 2, so
    // that a three-byte stored chunk cannot fit.
    int capacity = 32768;
};
// gtest prints a failing parameter through this overload, so a report shows the case's
// description, its chunk and its capacity.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    testing_support::printFields(os, c.what, c.chunk, c.capacity);
}

class Lzrw1khDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Lzrw1khDecode, GivesTheBytesOrRefuses) {
    const DecodeCase& c = GetParam();
    // Comparing the optionals checks both outcomes at once. A refused case must give nullopt, and
    // a decoded case must give exactly the expected bytes, no more and no fewer.
    EXPECT_EQ(decode(c.chunk, c.capacity), c.expected) << c.what;
}

// char(v) keeps the low eight bits of each value, so 0x80 and 0xFF land as single bytes.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// "run beyond the output" asks for 0xFFFF + 16 = 65551 copies of 'z', which is more than the
// 32768-byte capacity. "copy item cut short" and "run item cut short" end before their item's
// bytes are complete. "header cut short" holds only two of the three leading bytes.
INSTANTIATE_TEST_SUITE_P(
    Legacy, Lzrw1khDecode,
    ::testing::Values(
        DecodeCase{"stored chunk", bytes({0x80, 'a', 'b', 'c'}), QByteArray("abc")},
        DecodeCase{"literals only", bytes({0x00, 0x00, 0x00, 'x', 'y'}), QByteArray("xy")},
        // 'a','b', then copy offset 2 count 0+3 -> "aba", overlapping itself.
        DecodeCase{"overlapping copy", bytes({0x00, 0x20, 0x00, 'a', 'b', 0x00, 0x20}),
                   QByteArray("ababa")},
        // 'a', then a run: count 0x0005 + 16 of 'b'.
        DecodeCase{"run", bytes({0x00, 0x40, 0x00, 'a', 0x00, 0x00, 0x05, 'b'}),
                   QByteArray("a") + QByteArray(21, 'b')},
        // 16 literals use up the control word; the next two bytes are a new one.
        DecodeCase{"second control word",
                   bytes({0x00, 0x00, 0x00, 'a', 'b', 'c', 'd', 'e', 'f',  'g',  'h',
                          'i',  'j',  'k',  'l', 'm', 'n', 'o', 'p', 0x00, 0x00, 'q'}),
                   QByteArray("abcdefghijklmnopq")},
        DecodeCase{"copy before the start", bytes({0x00, 0x80, 0x00, 0x00, 0x10}), std::nullopt},
        DecodeCase{"copy item cut short", bytes({0x00, 0x40, 0x00, 'a', 0x00}), std::nullopt},
        DecodeCase{"run item cut short", bytes({0x00, 0x40, 0x00, 'a', 0x00, 0x00, 0x05}),
                   std::nullopt},
        DecodeCase{"run beyond the output", bytes({0x00, 0x80, 0x00, 0x00, 0xFF, 0xFF, 'z'}),
                   std::nullopt},
        DecodeCase{"stored chunk beyond the output", bytes({0x80, 'a', 'b', 'c'}), std::nullopt, 2},
        DecodeCase{"header cut short", bytes({0x00, 0x00}), std::nullopt}),
    testing_support::CaseName());

} // namespace
