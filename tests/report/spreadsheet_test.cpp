// spreadsheet_test.cpp: the workbook model, the .xlsx it writes (a zip holding the merged
// title rows, formats, footer and vertical centring) and where it is written.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "report/spreadsheet.h"
#include "tests/support/printing.h"
#include "tests/support/tempinstallation.h"

using namespace report;

namespace {

// One case for CellRange::parse: the A1 text and the range it must yield. A default-constructed
// CellRange is the expectation for text that has to be rejected.
struct RangeCase {
    const char* text;
    CellRange expected;
};
// gtest calls this printer for parameter values, so a failing case is reported by its reference
// text. Only the text is printed, not the expected range.
void PrintTo(const RangeCase& c, std::ostream* os) {
    testing_support::printFields(os, c.text);
}

class ParseRange : public ::testing::TestWithParam<RangeCase> {};

// The member of the workbook zip as text ("" when unzip is missing or the member is absent).
QString zipMember(const QString& zip, const QString& member) {
    // Runs `unzip -p`, which writes the member's bytes to standard output, and decodes that output
    // as UTF-8 so the worksheet's Chinese text compares equal.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
    // A timeout after ten seconds, a failed start or a non-zero exit all give the empty string, so
    // callers only need to test isEmpty().
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0)
        return {};
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// The trial balance's workbook head: four title rows, the heading row, two accounts, total.
Spreadsheet trialBalance() {
    // The sheet is named after the report title; the save test later finds this exact name in
    // xl/workbook.xml.
    Spreadsheet s(QStringLiteral("試算表(結帳後)"));
    s.setText(1, 1, QStringLiteral("範例公司"));
    s.merge(QStringLiteral("A1:D1"));
    s.setFontSize(QStringLiteral("A1"), 16);
    // The alignment range reaches row 3, which holds no text, so a style can be set on cells that
    // have no value.
    s.setAlignment(QStringLiteral("A1:A3"), HAlign::Centre);
    s.setText(2, 1, QStringLiteral("試算表(結帳後)"));
    s.merge(QStringLiteral("A2:D2"));
    s.setFontSize(QStringLiteral("A2"), 14);
    s.setText(4, 1, QStringLiteral("製表日期：2011/03/05"));
    s.setAlignment(QStringLiteral("A4"), HAlign::Left);
    // Widths are in spreadsheet column units. The save test accepts any written width of B that
    // starts with "30.", not only exactly 30.
    s.setColumnWidth(QStringLiteral("A"), 16);
    s.setColumnWidth(QStringLiteral("B"), 30);
    s.setColumnWidth(QStringLiteral("C:D"), 12);
    // The text format "@" on columns A and B keeps codes such as 1101000 as text instead of
    // numbers.
    s.setNumberFormat(QStringLiteral("A:B"), QStringLiteral("@"));
    s.setAlignment(QStringLiteral("C:D"), HAlign::Right);
    // These C:D styles are column styles. Cell C6 gets its alignment and number format only from
    // them, which ColumnStylesApplyUnderCellStyles checks.
    s.setNumberFormat(QStringLiteral("C:D"), QStringLiteral("#,##0.00"));
    const char* heads[] = {"會計科目", "科目名稱", "借方金額", "貸方金額"};
    for (int c = 0; c < 4; ++c)
        s.setText(5, c + 1, QString::fromUtf8(heads[c]));
    s.setBorders(QStringLiteral("A5:D5"), EdgeTop | EdgeBottom);
    s.setText(6, 1, QStringLiteral("1101000"));
    s.setNumber(6, 3, 1234.567);
    // A zero is stored as a number cell, not left empty.
    s.setNumber(6, 4, 0);
    s.setText(7, 1, QStringLiteral("合    計"));
    s.setNumber(7, 3, 1234.567);
    s.setBorders(QStringLiteral("A7:D7"), EdgeTop);
    // The &P page code must reach the XML as "&amp;P", behind the centre-section prefix "&amp;C",
    // as the save test asserts.
    s.setCenterFooter(QStringLiteral("第 &P 頁"));
    s.setCenterVertically(true);
    return s;
}

} // namespace

// Comparing the four fields as tuples reports every mismatching bound in one failure.
TEST_P(ParseRange, ReadsA1References) {
    const CellRange r = CellRange::parse(QString::fromLatin1(GetParam().text));
    const CellRange& e = GetParam().expected;
    EXPECT_EQ(std::tie(r.firstRow, r.firstColumn, r.lastRow, r.lastColumn),
              std::tie(e.firstRow, e.firstColumn, e.lastRow, e.lastColumn));
}

// "d5:a2" shows that lowercase letters are accepted and reversed corners are normalised to rows
// 2–5 and columns 1–4. "AB12" gives column 28 (A=1 … Z=26, AA=27, AB=28). "B:D" is whole columns,
// with row 0 for both rows. A cell mixed with a column ("A1:C"), a digit first, empty text and row
// 0 must all give the empty range.
INSTANTIATE_TEST_SUITE_P(
    Report, ParseRange,
    ::testing::Values(RangeCase{"A1", {1, 1, 1, 1}}, RangeCase{"A1:D1", {1, 1, 1, 4}},
                      RangeCase{"d5:a2", {2, 1, 5, 4}}, RangeCase{"AB12", {12, 28, 12, 28}},
                      RangeCase{"B:D", {0, 2, 0, 4}}, RangeCase{"A1:C", {}}, RangeCase{"1A", {}},
                      RangeCase{"", {}}, RangeCase{"A0", {}}));

TEST(Spreadsheet, ColumnStylesApplyUnderCellStyles) {
    const Spreadsheet s = trialBalance();
    // C6 has no style of its own. Its alignment and number format come from the C:D column styles.
    const CellStyle amount = s.effectiveStyle(6, 3);
    EXPECT_EQ(amount.align, HAlign::Right);
    EXPECT_EQ(amount.numberFormat, QStringLiteral("#,##0.00"));
    // B5 combines both layers: the "@" format from the A:B column style and the borders from the
    // row-5 range.
    const CellStyle head = s.effectiveStyle(5, 2);
    EXPECT_EQ(head.numberFormat, QStringLiteral("@"));
    EXPECT_EQ(head.borders, unsigned(EdgeTop | EdgeBottom));
    EXPECT_EQ(s.effectiveStyle(1, 1).fontSize, 16.0);
    EXPECT_EQ(std::get<double>(s.value(6, 3)), 1234.567);
    // A cell that was never set reads back as std::monostate rather than an empty string or zero.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(s.value(9, 9)));
}

TEST(Spreadsheet, SavesAWorkbookWithMergesFormatsAndFooter) {
    testing_support::TempInstallation dir;
    // The file name carries the Chinese title and parentheses, so the save path has to handle
    // non-ASCII names.
    const QString path = dir.path(QStringLiteral("試算表(結帳後).xlsx"));
    const core::Status saved = trialBalance().save(path);
    ASSERT_TRUE(saved.ok()) << saved.error().detail.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A .xlsx file is a zip archive, so its first four bytes must be the local-file-header
    // signature.
    EXPECT_TRUE(f.read(4) == QByteArray("PK\x03\x04", 4)) << "a zip archive";
    // When LEDGORA_KEEP_REPORT_XLSX names a path, a copy of the workbook is left there for
    // inspection by hand.
    if (qEnvironmentVariableIsSet("LEDGORA_KEEP_REPORT_XLSX"))
        QFile::copy(path, qEnvironmentVariable("LEDGORA_KEEP_REPORT_XLSX"));
    const QString sheet = zipMember(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    // An empty worksheet usually means unzip could not be run, so the message points to the
    // dependency setup rather than to the writer.
    ASSERT_FALSE(sheet.isEmpty()) << "the worksheet could not be read (unzip, scripts/setup-deps)";
    EXPECT_TRUE(sheet.contains(QStringLiteral("<mergeCell ref=\"A1:D1\"/>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<mergeCell ref=\"A2:D2\"/>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<oddFooter>&amp;C第 &amp;P 頁</oddFooter>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("verticalCentered=\"1\"")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("width=\"30.7109375\"")) ||
                sheet.contains(QStringLiteral("width=\"30.")));
    const QString styles = zipMember(path, QStringLiteral("xl/styles.xml"));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"#,##0.00\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("<sz val=\"16\"/>")));
    // Either a self-closing or an open <top> element counts, because a thin top border may be
    // written either way.
    EXPECT_TRUE(styles.contains(QStringLiteral("<top style=\"thin\">")) ||
                styles.contains(QStringLiteral("<top style=\"thin\"/>")));
    const QString workbook = zipMember(path, QStringLiteral("xl/workbook.xml"));
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"試算表(結帳後)\"")));
}

TEST(Spreadsheet, FailuresReachTheCallerAndLeaveNoFile) {
    testing_support::TempInstallation dir;
    // The parent folders do not exist, so opening the file must fail with ErrorCode::Io.
    const QString unwritable = dir.path(QStringLiteral("no/such/folder/x.xlsx"));
    const core::Status bad = trialBalance().save(unwritable);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().code, core::ErrorCode::Io);
    // The user-facing failure text begins with a fixed line ending in "\r", followed by whatever
    // else the message adds.
    EXPECT_TRUE(
        spreadsheetFailureMessage(bad.error()).startsWith(QStringLiteral("無法開啟excel 檔!!\r")));
    const QString path = dir.path(QStringLiteral("bad.xlsx"));
    // "a[1]" is rejected as a sheet name with ErrorCode::Invalid, and no file may be created at
    // the path.
    const core::Status badName = Spreadsheet(QStringLiteral("a[1]")).save(path);
    ASSERT_FALSE(badName.ok());
    EXPECT_EQ(badName.error().code, core::ErrorCode::Invalid);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(Spreadsheet, WorkbooksGoToTheDocumentsFolder) {
    testing_support::TempInstallation dir;
    const QString documents = dir.path(QStringLiteral("我的文件"));
    // Writes an XDG user-dirs file under XDG_CONFIG_HOME so that Qt's Documents location points
    // into the temporary folder. The ASSERT_EQ below confirms Qt reads it.
    QFile userDirs(
        QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("user-dirs.dirs")));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(userDirs).path()));
    ASSERT_TRUE(userDirs.open(QIODevice::WriteOnly));
    userDirs.write("XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "\"\n");
    userDirs.close();
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);

    // The "/" in the title is replaced by "_" and ".xlsx" is appended. The call also creates the
    // Documents folder, as checked below.
    const core::Result<QString> path = documentsPathFor(QStringLiteral("損益表/明細科目"));
    ASSERT_TRUE(path.ok());
    EXPECT_EQ(*path, documents + QStringLiteral("/損益表_明細科目.xlsx"));
    EXPECT_TRUE(QDir(documents).exists());
    // The saved message is the fixed prefix, the full path, then " 檔".
    EXPECT_EQ(spreadsheetSavedMessage(*path), QStringLiteral("資料已轉到 ") + documents +
                                                  QStringLiteral("/損益表_明細科目.xlsx 檔"));
}
