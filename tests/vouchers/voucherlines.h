#pragma once
// voucherlines.h: a small table of voucher lines for the search tests, written through the
// database's row writer.
//   903150001  cash receipt, a line on 4101
//   903150002  transfer, lines on 1101 and 2101
//   903160001  transfer, two lines on 1101
//   903170001  transfer, a line on the account code O'Neil (a quote inside a stored value)

#include <gtest/gtest.h>

#include "db/database.h"

namespace testing_support {

struct VoucherLine {
    const char* kind;
    const char* number;
    const char* seq;
    const char* account;
    const char* date;
    const char* user;
};

inline constexpr VoucherLine kSearchLines[] = {
    {"D", "903150001", "0001", "4101", "20090315", "TAVRO"},
    {"T", "903150002", "0001", "1101", "20090315", "TAVRO"},
    {"T", "903150002", "0002", "2101", "20090315", "TAVRO"},
    {"T", "903160001", "0001", "1101", "20090316", "AMY"},
    {"T", "903160001", "0002", "1101", "20090316", "AMY"},
    {"T", "903170001", "0001", "O'Neil", "20090317", "AMY"},
};

inline void addSearchLines(db::Database& company) {
    for (const auto& line : kSearchLines) {
        const auto inserted = company.insert(
            QStringLiteral("AcNOTD"), {{QStringLiteral("notedef"), QString::fromLatin1(line.kind)},
                                       {QStringLiteral("noteno"), QString::fromLatin1(line.number)},
                                       {QStringLiteral("noteseq"), QString::fromLatin1(line.seq)},
                                       {QStringLiteral("num_1"), QString::fromLatin1(line.account)},
                                       {QStringLiteral("notedate"), QString::fromLatin1(line.date)},
                                       {QStringLiteral("Cuser"), QString::fromLatin1(line.user)}});
        ASSERT_TRUE(inserted) << inserted.error().detail.toStdString();
    }
}

} // namespace testing_support
