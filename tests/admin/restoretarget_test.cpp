// restoretarget_test.cpp: where a stored name may be restored, and the names refused because
// they would leave the target directory.

#include "admin/restoretarget.h"

#include <gtest/gtest.h>

#include "tests/support/printing.h"

using admin::archive::restoreTargetPath;

namespace {

// `name` is the name as stored in the archive. `fullPath` chooses between keeping its directories
// and keeping only the last component.
struct TargetCase {
    const char* name;
    bool fullPath;
    const char* expected; // nullptr: refused
};
void PrintTo(const TargetCase& c, std::ostream* os) {
    testing_support::printFields(os, c.name, c.fullPath);
}

class RestoreTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(RestoreTarget, StaysInsideTheTargetDirectory) {
    const TargetCase& c = GetParam();
    // The target directory is given with a trailing slash. Every expected path is that directory
    // joined to the kept part of the name.
    const auto path =
        restoreTargetPath(QString::fromUtf8(c.name), QStringLiteral("/srv/t/"), c.fullPath);
    if (!c.expected) {
        // On an unexpected success the produced path is printed with the name.
        EXPECT_FALSE(path) << c.name << " -> " << path.value_or(QString()).toStdString();
    } else {
        ASSERT_TRUE(path) << c.name;
        EXPECT_EQ(*path, QString::fromUtf8(c.expected));
    }
}

// Without fullPath, only the last component survives, split on either separator: "../evil" becomes
// "evil", and a Windows path keeps "acnoth.db". Names whose last part is "..", "." or empty, a
// drive followed by "..", and a control character are refused. With fullPath, the drive and
// leading separator are dropped and the remaining components are kept under the target. Any "..",
// any empty component from "//", and a ':' inside a component are refused.
INSTANTIATE_TEST_SUITE_P(
    Names, RestoreTarget,
    ::testing::Values(TargetCase{"/home/a/db/comp1/company.db", false, "/srv/t/company.db"},
                      TargetCase{"c:\\acc\\data\\acnoth.db", false, "/srv/t/acnoth.db"},
                      TargetCase{"帳冊.txt", false, "/srv/t/帳冊.txt"},
                      TargetCase{"../evil", false, "/srv/t/evil"},
                      TargetCase{"/x/..", false, nullptr}, TargetCase{"..", false, nullptr},
                      TargetCase{".", false, nullptr}, TargetCase{"/x/", false, nullptr},
                      TargetCase{"c:..", false, nullptr}, TargetCase{"a\\..", false, nullptr},
                      TargetCase{"bad\x01name", false, nullptr},
                      TargetCase{"c:\\acc\\data\\acnoth.db", true, "/srv/t/acc/data/acnoth.db"},
                      TargetCase{"/home/a/b.db", true, "/srv/t/home/a/b.db"},
                      TargetCase{"/home/../../etc/passwd", true, nullptr},
                      TargetCase{"c:\\acc\\..\\..\\x", true, nullptr},
                      TargetCase{"/a//b", true, nullptr}, TargetCase{"/a/b:c", true, nullptr}));

} // namespace
