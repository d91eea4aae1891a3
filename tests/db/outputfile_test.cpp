// outputfile_test.cpp: an output file appears whole or not at all. Through both ways of
// writing (a device, a file name), a writer that fails leaves the earlier file byte for byte
// and no temporary file; a complete one replaces it; a refused target is never created.

#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "db/outputfile.h"

namespace {

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
}

// Writes `bytes` to a file by either way; `fail` makes the writer give up after writing.
core::Status writeBy(bool byName, const QString& path, const QByteArray& bytes, bool fail) {
    const core::Status failure = core::makeError(core::ErrorCode::Failed, QStringLiteral("stop"));
    if (byName)
        return db::writeOutputFileByName(path, [&](const QString& temporary) -> core::Status {
            QFile f(temporary);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                return core::makeError(core::ErrorCode::Io, f.errorString());
            return fail ? failure : core::Status();
        });
    return db::writeOutputFile(path, [&](QIODevice& out) -> core::Status {
        out.write(bytes);
        return fail ? failure : core::Status();
    });
}

TEST(OutputFile, AFailedWriteKeepsTheEarlierFileAndACompleteOneReplacesIt) {
    for (const bool byName : {false, true}) {
        SCOPED_TRACE(byName ? "by name" : "by device");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.xlsx"));
        const QString otherName = dir.filePath(QStringLiteral("other-name.xlsx"));
        ASSERT_TRUE(writeBy(byName, path, "earlier", false));
        ASSERT_EQ(
            ::link(QFile::encodeName(path).constData(), QFile::encodeName(otherName).constData()),
            0);

        const core::Status failed = writeBy(byName, path, "cut", true);
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.error().detail, QStringLiteral("stop"));
        EXPECT_EQ(contentOf(path), "earlier");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

        ASSERT_TRUE(writeBy(byName, path, "whole", false));
        EXPECT_EQ(contentOf(path), "whole");
        // The name is replaced, not the bytes behind it: another name keeps the old file.
        EXPECT_EQ(contentOf(otherName), "earlier");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
}

TEST(OutputFile, ARefusedOrUnwritableTargetIsReportedByNameAndNothingIsCreated) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("t.pdf"));
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()),
              0);
    const QString noFolder = dir.filePath(QStringLiteral("missing/r.pdf"));
    for (const bool byName : {false, true}) {
        const core::Status throughLink = writeBy(byName, link, "x", false);
        ASSERT_FALSE(throughLink);
        EXPECT_EQ(throughLink.error().code, core::ErrorCode::Invalid);
        const core::Status missing = writeBy(byName, noFolder, "x", false);
        ASSERT_FALSE(missing);
        EXPECT_TRUE(missing.error().detail.startsWith(
            QStringLiteral("無法寫入檔案「%1」").arg(QDir::toNativeSeparators(noFolder))))
            << missing.error().detail.toStdString();
    }
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
}

} // namespace
