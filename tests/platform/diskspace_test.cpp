/*
 * Checks that diskSpace reports a positive capacity, with available space no larger than that
 * capacity, for a temporary folder. A folder that does not exist yet gets the same root and
 * capacity as the existing folder, and an empty path fails with NotFound.
 */
#include "platform/diskspace.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace platform;

TEST(DiskSpace, MeasuresTheFileSystemOfAPath) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto here = diskSpace(dir.path());
    ASSERT_TRUE(here) << here.error().detail.toStdString();
    EXPECT_GT(here->capacity, 0);
    EXPECT_GE(here->available, 0);
    EXPECT_LE(here->available, here->capacity);

    // A folder a restore has yet to create is measured where it would be made.
    const auto future = diskSpace(dir.filePath(QStringLiteral("DB/Comp9/new")));
    ASSERT_TRUE(future);
    EXPECT_EQ(future->root, here->root);
    EXPECT_EQ(future->capacity, here->capacity);
}

TEST(DiskSpace, RefusesAnEmptyPath) {
    const auto none = diskSpace(QString());
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().code, core::ErrorCode::NotFound);
}
