// dosdatetime_test.cpp: DOS date-times in local time (the test main pins Asia/Taipei).

#include "admin/dosdatetime.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace admin::archive;

// The date is (2024-1980)<<9 | 3<<5 | 5 = 0x5865, and the time is 14<<11 | 30<<5 | 9/2 = 0x73C4.
// Halving the seconds drops one, so 9 reads back as 8.
TEST(DosDateTime, PacksDateHighAndTimeLowInTwoSecondSteps) {
    const QDateTime t(QDate(2024, 3, 5), QTime(14, 30, 9), Qt::LocalTime);
    EXPECT_EQ(quint32(toDosDateTime(t)), 0x586573C4u);
    EXPECT_EQ(fromDosDateTime(toDosDateTime(t)),
              QDateTime(QDate(2024, 3, 5), QTime(14, 30, 8), Qt::LocalTime));
}

TEST(DosDateTime, ClampsToItsRangeAndRefusesImpossibleFields) {
    // Times before 1980 clamp to 1980-01-01 00:00. Times past the last representable value clamp
    // to 2107-12-31 23:59:58, the largest year, time and even second.
    const auto early = fromDosDateTime(toDosDateTime(QDateTime(QDate(1970, 1, 2), QTime(3, 4))));
    EXPECT_EQ(early, QDateTime(QDate(1980, 1, 1), QTime(0, 0), Qt::LocalTime));
    const auto late = fromDosDateTime(toDosDateTime(QDateTime(QDate(2200, 1, 1), QTime(0, 0))));
    EXPECT_EQ(late, QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58), Qt::LocalTime));
    EXPECT_FALSE(fromDosDateTime(0));                  // month 0, day 0
    EXPECT_FALSE(fromDosDateTime(qint32(0x585E0000))); // 2024-02-30
    EXPECT_FALSE(fromDosDateTime(qint32(0x5865C800))); // 25:00
}

TEST(DosDateTime, SetsAndReadsAFileTime) {
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("a")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const qint32 when = toDosDateTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
    ASSERT_TRUE(setFileDosDateTime(f, when));
    f.close();
    EXPECT_EQ(fileDosDateTime(f.fileName()), when);
    // A file that does not exist reads as 0, the same value that fromDosDateTime refuses.
    EXPECT_EQ(fileDosDateTime(dir.filePath(QStringLiteral("missing"))), 0);
}
