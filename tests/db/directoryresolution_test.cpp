// directoryresolution_test.cpp: installation root and company directory resolution.

#include <gtest/gtest.h>

#include "db/directoryresolution.h"
#include "tests/support/printing.h"

using namespace db;

// One row of the parameterised table. `systemDirectory` goes through installationRoot, `directory`
// is then resolved against that root, and `expected` is the result with forward slashes. `name`
// becomes the test's suffix.
struct ResolveCase {
    const char* name;
    const char* systemDirectory;
    const char* directory;
    const char* expected;
};
// GoogleTest calls this to show a failing parameter. It prints the name and both inputs but not
// `expected`, which EXPECT_EQ already shows next to the actual value.
void PrintTo(const ResolveCase& c, std::ostream* os) {
    testing_support::printFields(os, c.name, c.systemDirectory, c.directory);
}

class Resolution : public ::testing::TestWithParam<ResolveCase> {};

// The two calls are chained. "C:\LEDG\SysData" gives the root "C:/LEDG/", and "\DB\Comp1" is then
// appended to give "C:/LEDG/DB/Comp1". The drive, network and Unix-absolute cases expect the entry
// alone, with no root in front.
TEST_P(Resolution, GivesTheDocumentedDirectory) {
    const ResolveCase& c = GetParam();
    auto root = installationRoot(QString::fromUtf8(c.systemDirectory));
    ASSERT_TRUE(root);
    auto dir = resolveCompanyDirectory(*root, QString::fromUtf8(c.directory));
    ASSERT_TRUE(dir);
    EXPECT_EQ(dir->toStdString(), c.expected);
}

// The last lambda names each instance after its `name`, so every name in the table must be unique
// and usable as a test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, Resolution,
    ::testing::Values(
        ResolveCase{"RelativeEntry", "C:\\LEDG\\SysData", "\\DB\\Comp1", "C:/LEDG/DB/Comp1"},
        ResolveCase{"RootWithTrailingBackslash", "D:\\X\\SysData\\", "\\DB\\Comp1",
                    "D:/X/DB/Comp1"},
        ResolveCase{"BlanksTrimmed", " C:\\LEDG\\SysData ", " \\DB\\Comp2 ", "C:/LEDG/DB/Comp2"},
        ResolveCase{"DrivePath", "C:\\LEDG\\SysData", "D:\\Books\\Firm2", "D:/Books/Firm2"},
        ResolveCase{"NetworkPath", "C:\\LEDG\\SysData", "\\\\server\\share\\Firm3",
                    "//server/share/Firm3"},
        ResolveCase{"LinuxRoot", "/srv/ledgora/SysData/", "\\DB\\Comp1", "/srv/ledgora/DB/Comp1"},
        ResolveCase{"LinuxAbsolute", "/srv/ledgora/SysData", "/home/me/books", "/home/me/books"},
        ResolveCase{"ChineseNames", "/srv/帳務/SysData", "\\DB\\公司1", "/srv/帳務/DB/公司1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the last component is dropped, and a trailing backslash does not count as one, so both
// spellings give the same root ending in "/".
TEST(Resolution, RootIsTheSameWithOrWithoutTrailingBackslash) {
    EXPECT_EQ(*installationRoot(QStringLiteral("C:\\LEDG\\SysData")), QStringLiteral("C:/LEDG/"));
    EXPECT_EQ(*installationRoot(QStringLiteral("C:\\LEDG\\SysData\\")), QStringLiteral("C:/LEDG/"));
}

// Input of blanks only is treated as empty after trimming. Both steps then return NotFound rather
// than a path.
TEST(Resolution, EmptyInputsAreNotFound) {
    EXPECT_EQ(installationRoot(QStringLiteral("  ")).error().code, core::ErrorCode::NotFound);
    EXPECT_EQ(resolveCompanyDirectory(QStringLiteral("C:/LEDG/"), QStringLiteral(" ")).error().code,
              core::ErrorCode::NotFound);
}
