// archiveformat_test.cpp: volume names and volume-break names.

#include "admin/archiveformat.h"

#include <gtest/gtest.h>

using namespace admin::archive;

// The volume number replaces only the file name's extension and is padded to three digits. A dot
// in a directory name is not an extension, so "/m.d/backup" gains ".002". Numbers past 999 keep
// all their digits, so 1000 gives ".1000".
TEST(ArchiveFormat, VolumeNamesReplaceTheExtensionOfTheFileName) {
    EXPECT_EQ(volumePath(QStringLiteral("/m/Backup1123.bck"), 2),
              QStringLiteral("/m/Backup1123.002"));
    EXPECT_EQ(volumePath(QStringLiteral("/m/Backup1123.002"), 3),
              QStringLiteral("/m/Backup1123.003"));
    EXPECT_EQ(volumePath(QStringLiteral("/m.d/backup"), 2), QStringLiteral("/m.d/backup.002"));
    EXPECT_EQ(volumePath(QStringLiteral("/m/b.bck"), 1000), QStringLiteral("/m/b.1000"));
}

// A marker with bad or missing digits gives 0. A name that is not a marker at all, here lower case
// behind a path, gives nullopt instead.
TEST(ArchiveFormat, VolumeBreaksCarryTheNextVolumeNumber) {
    EXPECT_EQ(volumeBreakName(2), QByteArray("NEXT:DISK002"));
    EXPECT_EQ(volumeOfBreak("NEXT:DISK002"), 2);
    EXPECT_EQ(volumeOfBreak("NEXT:DISK1000"), 1000);
    EXPECT_EQ(volumeOfBreak("NEXT:DISKx02"), 0);
    EXPECT_EQ(volumeOfBreak("NEXT:DISK"), 0);
    EXPECT_EQ(volumeOfBreak("/d/next:disk002"), std::nullopt);
}
