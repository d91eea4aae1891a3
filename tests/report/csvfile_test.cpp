// csvfile_test.cpp: CSV texts of report rows: quoting, line ends, and a file written whole.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "report/csvfile.h"

namespace {

// Only fields with a comma, a quote or a newline are quoted, and their quotes are doubled. Every
// row ends in CRLF, a newline inside a field stays a bare LF, and an empty field stays empty.
TEST(CsvFile, QuotesOnlyTheFieldsThatNeedIt) {
    const QList<QStringList> rows{
        {"科目名稱", "金額"}, {"1,234", "say \"hi\""}, {"two\nlines", ""}};
    EXPECT_EQ(report::csvText(rows),
              "科目名稱,金額\r\n\"1,234\",\"say \"\"hi\"\"\"\r\n\"two\nlines\",\r\n");
}

// The file starts with a UTF-8 byte order mark. A missing folder is not created, and writing into
// it gives Io.
TEST(CsvFile, WritesUtf8WithAMarkOrReportsTheFolder) {
    QTemporaryDir dir;
    const QString path = dir.filePath("rows.csv");
    ASSERT_TRUE(report::writeCsvFile(path, {{"資產", "1"}}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBF") + QString("資產,1\r\n").toUtf8());
    const auto failed = report::writeCsvFile(dir.filePath("missing/rows.csv"), {{"x"}});
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().code, core::ErrorCode::Io);
}

} // namespace
