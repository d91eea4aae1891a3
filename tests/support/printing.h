#pragma once
// printing.h: readable test failures and case names. GoogleTest prints a value it does not
// know as its bytes; these print Qt values and amounts as text, and name a parameterised
// case after its own description, so that ctest lists "Suite/Test.TitleLengthHuge" and a
// failure says which case it was.
//     INSTANTIATE_TEST_SUITE_P(Chunks, ArchiveChunks, ::testing::Values(...),
//                              testing_support::CaseName());     // from the case's name/what
// Each parameter struct has its own PrintTo beside it (found by argument-dependent lookup).

#include <ostream>
#include <string>
#include <string_view>

#include <QByteArray>
#include <QDate>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "core/money.h"

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << '{' << texts.join(QStringLiteral(", ")).toStdString() << '}';
}
// Bytes as hex: a test's byte strings are short.
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << bytes.size() << " bytes " << bytes.left(32).toHex(' ').toStdString()
        << (bytes.size() > 32 ? " ..." : "");
}
inline void PrintTo(const QDate& date, std::ostream* os) {
    *os << date.toString(Qt::ISODate).toStdString();
}
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}
inline void PrintTo(const QPoint& p, std::ostream* os) {
    *os << p.x() << ',' << p.y();
}

namespace core {
inline void PrintTo(const Money& m, std::ostream* os) {
    *os << m.toPlainText().toStdString();
}
} // namespace core

namespace testing_support {

// "{a, b, c}": a parameter struct's PrintTo lists the fields that tell its case apart.
template <typename... Field> void printFields(std::ostream* os, const Field&... fields) {
    const char* separator = "";
    *os << '{';
    ((*os << separator << ::testing::PrintToString(fields), separator = ", "), ...);
    *os << '}';
}

// A case description as a test name: the letters and digits of each word, each word
// capitalised ("title length huge" -> "TitleLengthHuge", "c:\\acc" -> "CAcc").
inline std::string caseName(std::string_view text) {
    std::string name;
    bool wordStart = true;
    for (const char c : text) {
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) {
            wordStart = true;
            continue;
        }
        name += wordStart && c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        wordStart = false;
    }
    return name.empty() ? std::string("Unnamed") : name;
}

// Name generator for cases that carry a `name` or a `what`.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        if constexpr (requires { info.param.name; })
            return caseName(info.param.name);
        else
            return caseName(info.param.what);
    }
};

} // namespace testing_support
