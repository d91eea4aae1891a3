/*
 * Checks Registry, a store of registry-style keys and typed values kept in an INI file. The tests
 * cover values read back by a new instance, default file locations inside a temporary
 * installation, and the exact two-letter root codes. They also check that key and value names
 * ignore case and stray backslashes, that empty keys and whole branches can be created and
 * deleted, and that errors tell a missing value from one of the wrong kind. Names the file cannot
 * hold are refused without writing anything, and a file that cannot be written is reported as Io.
 */
#include "platform/registry.h"

#include <string>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/support/tempinstallation.h"

using namespace platform;
using core::ErrorCode;

namespace {

// The leading and trailing backslashes are ignored, as the case-folding test below shows.
const QString kKey = QStringLiteral("\\Software\\X\\");

QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The error code of a failed read; Failed stands for "it did not fail".
template <typename T> ErrorCode codeOf(const core::Result<T>& r) {
    // Failed is never the expected code in these checks, so a read that succeeds makes the
    // comparison fail.
    return r ? ErrorCode::Failed : r.error().code;
}

class RegistryFile : public ::testing::Test {
protected:
    QString file() const { return m_dir.filePath(QStringLiteral("conf/registry.ini")); }
    QTemporaryDir m_dir;
    // Members are initialised in declaration order, and file() uses m_dir, so m_dir must stay
    // declared before m_reg.
    Registry m_reg{RegistryRoot::CurrentUser, file()};
};

class RegistryRoots : public ::testing::TestWithParam<RegistryRoot> {};

} // namespace

// Both roots in their default places, inside a temporary installation.
TEST_P(RegistryRoots, RoundTripsEveryKindOfValue) {
    // The temporary installation must exist before any Registry is built, so that the default
    // locations fall inside its root.
    testing_support::TempInstallation inst;
    const QByteArray bytes("\x00\x01\xFF\x7F", 4);
    {
        // This instance goes out of scope before the reading instance is built, so the values are
        // read back by a separate object.
        Registry reg(GetParam());
        EXPECT_TRUE(reg.location().startsWith(inst.root())) << reg.location().toStdString();
        ASSERT_TRUE(reg.writeString(kKey, s("Name"), s("Some value")));
        ASSERT_TRUE(reg.writeInteger(kKey, s("Digit"), -42));
        ASSERT_TRUE(reg.writeBinary(kKey, s("Blob"), bytes));
        ASSERT_TRUE(reg.writeFloat(kKey, s("MarginLeft"), 6.35));
    }
    Registry again(GetParam());
    EXPECT_EQ(*again.readString(kKey, s("Name")), s("Some value"));
    EXPECT_EQ(*again.readInteger(kKey, s("Digit")), -42);
    EXPECT_EQ(*again.readBinary(kKey, s("Blob")), bytes);
    // The float is compared exactly, so 6.35 must come back with no loss of precision.
    EXPECT_EQ(*again.readFloat(kKey, s("MarginLeft")), 6.35);
    QStringList names = again.valueNames(kKey);
    names.sort();
    EXPECT_EQ(names, (QStringList{s("Blob"), s("Digit"), s("MarginLeft"), s("Name")}));
}

// The name generator turns each root into a readable name for the test case.
INSTANTIATE_TEST_SUITE_P(Registry, RegistryRoots,
                         ::testing::Values(RegistryRoot::CurrentUser, RegistryRoot::LocalMachine),
                         [](const auto& info) {
                             return std::string(info.param == RegistryRoot::CurrentUser
                                                    ? "CurrentUser"
                                                    : "LocalMachine");
                         });

// The two default paths differ in the case of the product folder name, and this test fixes both
// spellings.
TEST(Registry, DefaultFilesFollowTheConfiguration) {
    testing_support::TempInstallation inst;
    EXPECT_EQ(Registry::defaultFile(RegistryRoot::CurrentUser),
              inst.path(s("config/Ledgora/registry-cu.ini")));
    EXPECT_EQ(Registry::defaultFile(RegistryRoot::LocalMachine),
              inst.path(s("config/ledgora/registry-lm.ini")));
}

TEST(Registry, ReadsRootCodesExactly) {
    EXPECT_EQ(registryRootFromCode(u"CU"), RegistryRoot::CurrentUser);
    EXPECT_EQ(registryRootFromCode(u"LM"), RegistryRoot::LocalMachine);
    // Matching is exact: lowercase, mixed case, other spellings, an empty code and trailing spaces
    // are all rejected.
    for (const char16_t* bad : {u"cu", u"Lm", u"HKCU", u"", u"CU "})
        EXPECT_FALSE(registryRootFromCode(bad).has_value());
    EXPECT_EQ(registryRootCode(RegistryRoot::LocalMachine), s("LM"));
}

// Texts an INI file would otherwise take for lists, escapes or typed values.
TEST_F(RegistryFile, KeepsAwkwardTextsAsWritten) {
    // Each text would be misread by a plain INI file: an empty value, a comma, a @ByteArray
    // prefix, a newline, quotes with ;#=, padding spaces and a trailing backslash.
    const QStringList texts{s(""),
                            s("a, b"),
                            s("@ByteArray(x)"),
                            s("line1\nline2"),
                            s("say \"hi\" ;#="),
                            s(" 中文 "),
                            s("C:\\Program Files\\Ledgora\\")};
    for (const QString& text : texts) {
        ASSERT_TRUE(m_reg.writeString(kKey, s("Value"), text));
        // A new instance reads each value back right after it is written, so it comes from the
        // file.
        Registry fresh(RegistryRoot::CurrentUser, file());
        EXPECT_EQ(*fresh.readString(kKey, s("Value")), text);
    }
}

TEST_F(RegistryFile, KeysAndNamesIgnoreCaseAndStrayBackslashes) {
    // The read uses doubled, leading and trailing backslashes and a different case, yet finds the
    // value written with the plain spelling.
    ASSERT_TRUE(m_reg.writeInteger(s("Software\\Ledgora\\Ledgora\\frmNoteP"), s("Digit"), 2));
    EXPECT_EQ(*m_reg.readInteger(s("\\SOFTWARE\\ledgora\\\\LEDGORA\\frmNoteP\\"), s("DIGIT")), 2);
    // Writing under another spelling overwrites the same value, while the key and the name keep
    // their first spelling.
    ASSERT_TRUE(m_reg.writeInteger(s("\\software\\LEDGORA\\ledgora\\FRMNOTEP"), s("digit"), 3));
    // One value under its first spelling, in one key under its first spelling.
    EXPECT_EQ(m_reg.subKeys(s("Software")), QStringList{s("Ledgora")});
    EXPECT_EQ(m_reg.valueNames(s("Software\\Ledgora\\Ledgora\\frmNoteP")), QStringList{s("Digit")});
    EXPECT_EQ(*m_reg.readInteger(s("Software\\Ledgora\\Ledgora\\frmNoteP"), s("Digit")), 3);
    EXPECT_TRUE(m_reg.valueExists(s("software\\ledgora\\ledgora\\frmnotep"), s("digit")));
    EXPECT_FALSE(m_reg.valueExists(s("software\\ledgora\\ledgora\\frmnotep"), s("MarginTop")));
}

// The installer creates "\Software\Ledgora\Ledgora\2.00" without values; the
// uninstaller deletes "\Software\Ledgora\Ledgora\" and its product key must go whole.
TEST_F(RegistryFile, CreatesEmptyKeysAndDeletesWholeBranches) {
    const QString product = s("\\Software\\Ledgora\\Ledgora\\2.00");
    // createKey makes a key with no values, which still counts as existing.
    ASSERT_TRUE(m_reg.createKey(product));
    EXPECT_TRUE(m_reg.keyExists(product));
    EXPECT_TRUE(m_reg.valueNames(product).isEmpty());
    ASSERT_TRUE(
        m_reg.writeString(s("\\Software\\Ledgora\\Ledgora\\"), s("InstallPath"), s("/opt/k")));
    ASSERT_TRUE(m_reg.writeString(s("\\Software\\Ledgora\\Other"), s("Keep"), s("1")));

    // Deleting the branch removes its subkey and values. The sibling key Other and the parent key
    // remain.
    ASSERT_TRUE(m_reg.deleteKey(s("\\Software\\Ledgora\\Ledgora\\")));
    Registry fresh(RegistryRoot::CurrentUser, file());
    EXPECT_FALSE(fresh.keyExists(product));
    EXPECT_FALSE(fresh.keyExists(s("\\Software\\Ledgora\\Ledgora")));
    EXPECT_TRUE(fresh.keyExists(s("\\Software\\Ledgora")));
    EXPECT_EQ(*fresh.readString(s("\\Software\\Ledgora\\Other"), s("Keep")), s("1"));
    // Deleting the last subkey leaves its ancestors, as the registry does.
    ASSERT_TRUE(m_reg.deleteKey(s("\\Software\\Ledgora\\Other")));
    EXPECT_TRUE(m_reg.keyExists(s("\\Software\\Ledgora")));

    // Deleting the branch a second time gives NotFound.
    const auto again = m_reg.deleteKey(s("\\Software\\Ledgora\\Ledgora\\"));
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error().code, ErrorCode::NotFound);
}

// A missing key or name gives NotFound; a value that exists but is of another kind gives Invalid,
// in both directions between text and binary.
TEST_F(RegistryFile, TellsMissingFromWrongKind) {
    ASSERT_TRUE(m_reg.writeString(kKey, s("Text"), s("abc")));
    ASSERT_TRUE(m_reg.writeBinary(kKey, s("Blob"), QByteArray("\x01", 1)));
    EXPECT_EQ(codeOf(m_reg.readString(s("\\Software\\Y"), s("Text"))), ErrorCode::NotFound);
    EXPECT_EQ(codeOf(m_reg.readString(kKey, s("Nothing"))), ErrorCode::NotFound);
    EXPECT_EQ(codeOf(m_reg.readInteger(kKey, s("Text"))), ErrorCode::Invalid);
    EXPECT_EQ(codeOf(m_reg.readFloat(kKey, s("Text"))), ErrorCode::Invalid);
    EXPECT_EQ(codeOf(m_reg.readBinary(kKey, s("Text"))), ErrorCode::Invalid);
    EXPECT_EQ(codeOf(m_reg.readString(kKey, s("Blob"))), ErrorCode::Invalid);
}

TEST_F(RegistryFile, RefusesNamesTheFileCannotHoldAndWritesNothing) {
    // The bad keys are an empty key, one made only of backslashes, and one containing a slash. The
    // bad names below are an empty name, ".", and names with a slash or backslash.
    const QString badKeys[] = {s(""), s("\\\\"), s("Software\\A/B")};
    for (const QString& key : badKeys) {
        const auto written = m_reg.writeString(key, s("Name"), s("v"));
        ASSERT_FALSE(written) << key.toStdString();
        EXPECT_EQ(written.error().code, ErrorCode::Invalid);
        EXPECT_FALSE(m_reg.createKey(key));
    }
    const QString badNames[] = {s(""), s("."), s("a/b"), s("a\\b")};
    for (const QString& name : badNames) {
        const auto written = m_reg.writeInteger(kKey, name, 1);
        ASSERT_FALSE(written) << name.toStdString();
        EXPECT_EQ(written.error().code, ErrorCode::Invalid);
    }
    // None of the refused writes created the file.
    EXPECT_FALSE(QFile::exists(file()));
}

TEST(Registry, ReportsAFileItCannotWrite) {
    QTemporaryDir dir;
    // blocker is an ordinary file, so a path that uses it as a folder cannot be written. Both the
    // value write and createKey fail.
    QFile blocker(dir.filePath(s("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Registry reg(RegistryRoot::LocalMachine, dir.filePath(s("blocker/registry.ini")));
    const auto written = reg.writeString(kKey, s("Name"), s("v"));
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().code, ErrorCode::Io);
    EXPECT_FALSE(reg.createKey(kKey));
}
