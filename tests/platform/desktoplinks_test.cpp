/*
 * Checks how desktop-entry links are made and removed inside a temporary folder, how Exec
 * arguments are quoted, and where the XDG shell folders are found. The fixture gives each test a
 * menu folder path and an executable script in a folder whose name contains a space. EnvGuard
 * points HOME and the XDG variables at the temporary folder for one test and puts them back when
 * it is destroyed.
 */
#include "platform/desktoplinks.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "tests/support/printing.h"

using namespace platform;
using core::ErrorCode;

namespace {

// Converts UTF-8 literals so the Chinese test strings reach Qt unchanged.
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

DesktopLink linkTo(const QString& name, const QString& target) {
    DesktopLink link;
    link.name = name;
    link.target = target;
    return link;
}

// Returns an empty string when the file cannot be opened, so the checks on its content fail
// instead of reading stale data.
QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Creates the parent folders first; the owner gets read and write permission plus any extra flag,
// such as ExeOwner for the program.
void writeFile(const QString& path, QFileDevice::Permissions extra = {}) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | extra);
}

// Environment variables set for one test and put back after it.
class EnvGuard {
public:
    void set(const char* name, const QString& value) {
        // Records whether the variable was set and its old value before overwriting it; setting
        // the same name twice adds a second record.
        m_saved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        qputenv(name, value.toLocal8Bit());
    }
    ~EnvGuard() {
        // Restores in reverse order, so a variable set twice ends up with the value it had before
        // the first set.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->wasSet)
                qputenv(it->name, it->value);
            else
                qunsetenv(it->name);
        }
    }

private:
    // name keeps the pointer passed to set, so it must stay valid until the guard is destroyed;
    // the tests pass string literals.
    struct Saved {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    std::vector<Saved> m_saved;
};

class DesktopLinks : public ::testing::Test {
protected:
    // The program sits under "My Apps", a folder name with a space, so its Exec line needs
    // quoting.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.filePath(s("menu"));
        m_program = m_dir.filePath(s("My Apps/ledgora"));
        writeFile(m_program, QFile::ExeOwner);
    }
    QTemporaryDir m_dir;
    QString m_folder;
    QString m_program;
};

struct QuoteCase {
    const char* argument;
    const char* quoted;
};
// Prints only the argument, so a failing case is reported by its input.
void PrintTo(const QuoteCase& c, std::ostream* os) {
    testing_support::printFields(os, c.argument);
}

class ExecQuoting : public ::testing::TestWithParam<QuoteCase> {};

} // namespace

// Plain arguments stay bare, and every % is doubled whether or not the argument is quoted. A
// space, $, backslash, double quote, backtick, apostrophe or an empty argument brings double
// quotes, and inside them $, `, " and backslash each get a backslash.
TEST_P(ExecQuoting, QuotesAsTheSpecificationSays) {
    EXPECT_EQ(quoteExecArgument(s(GetParam().argument)), s(GetParam().quoted));
}

// The last case shows that non-ASCII text alone needs no quoting.
INSTANTIATE_TEST_SUITE_P(
    DesktopLinks, ExecQuoting,
    ::testing::Values(QuoteCase{"/usr/bin/ledgora", "/usr/bin/ledgora"},
                      QuoteCase{"/opt/My Apps/ledgora", "\"/opt/My Apps/ledgora\""},
                      QuoteCase{"100%", "100%%"}, QuoteCase{"50% off", "\"50%% off\""},
                      QuoteCase{"$HOME", "\"\\$HOME\""}, QuoteCase{"a\\b", "\"a\\\\b\""},
                      QuoteCase{"say \"hi\"", "\"say \\\"hi\\\"\""}, QuoteCase{"it's", "\"it's\""},
                      QuoteCase{"`x`", "\"\\`x\\`\""}, QuoteCase{"", "\"\""},
                      QuoteCase{"資料庫更新", "資料庫更新"}));

TEST_F(DesktopLinks, WritesAnApplicationEntryForAProgram) {
    // The fields are, in order, name, target, arguments, an empty string, icon and comment. Path
    // below still comes out as the program's folder.
    const DesktopLink link{
        s("資料庫更新"),         m_program,        {s("--config"), s("C:\\A B\\x.ini")}, QString(),
        s("/opt/k/ledgora.png"), s("line1\nline2")};
    // The subfolder "Ledgora" is created under the menu folder, and the file takes the link's name
    // plus ".desktop".
    const auto path = createLink(m_folder, s("Ledgora"), link);
    ASSERT_TRUE(path) << path.error().detail.toStdString();
    EXPECT_EQ(*path, m_folder + s("/Ledgora/資料庫更新.desktop"));

    const QStringList lines = readText(*path).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), s("[Desktop Entry]"));
    EXPECT_TRUE(lines.contains(s("Type=Application")));
    EXPECT_TRUE(lines.contains(s("Name=資料庫更新")));
    // The backslashes of a quoted argument come out fourfold after the string escapes.
    EXPECT_TRUE(
        lines.contains(s("Exec=\"") + m_program + s("\" --config \"C:\\\\\\\\A B\\\\\\\\x.ini\"")))
        << readText(*path).toStdString();
    EXPECT_TRUE(lines.contains(s("Path=") + QFileInfo(m_program).absolutePath()));
    EXPECT_TRUE(lines.contains(s("Icon=/opt/k/ledgora.png")));
    // The newline in the comment is written as a backslash followed by n, so the entry stays on
    // one line.
    EXPECT_TRUE(lines.contains(s("Comment=line1\\nline2")));
    // The entry file itself is made executable.
    EXPECT_TRUE(QFileInfo(*path).isExecutable());
}

// A target that is not executable becomes a Type=Link entry with a file URL and no Exec line.
// Creating the same name again overwrites the first file.
TEST_F(DesktopLinks, LinksADocumentByItsUrlAndReplacesAnOldLink) {
    const QString help = m_dir.filePath(s("Help/Acc 說明.html"));
    writeFile(help);
    DesktopLink link = linkTo(s("輔助說明"), help);
    link.workingDir = s("/work dir");
    // An empty subfolder puts the link directly in the menu folder.
    ASSERT_TRUE(createLink(m_folder, QString(), link));
    link.comment = s("second");
    const auto path = createLink(m_folder, QString(), link);
    ASSERT_TRUE(path);

    const QString text = readText(*path);
    EXPECT_TRUE(text.contains(s("\nType=Link\n")));
    // In the URL, the file name's space and its non-ASCII characters are percent-encoded.
    EXPECT_TRUE(text.contains(s("\nURL=file://") + QFileInfo(help).absolutePath() +
                              s("/Acc%20%E8%AA%AA%E6%98%8E.html\n")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(s("Exec=")));
    EXPECT_TRUE(text.contains(s("\nPath=/work dir\n")));
    EXPECT_TRUE(text.contains(s("\nComment=second\n")));
    // Only one file remains, so the second call replaced the first.
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files), QStringList{s("輔助說明.desktop")});
}

// A target that does not exist is reported as NotFound.
TEST_F(DesktopLinks, RefusesMissingTargetsAndPathsOutsideTheFolder) {
    const auto missing = createLink(m_folder, s("K"), linkTo(s("x"), m_dir.filePath(s("nothing"))));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, ErrorCode::NotFound);

    const struct {
        const char* subFolder;
        const char* name;
    } escapes[] = {{"", "../evil"}, {"", "a/b"}, {"", "a\\b"},       {"", ""},
                   {"", ".."},      {"..", "x"}, {"K\\..\\..", "x"}, {"/../x", "y"}};
    for (const auto& e : escapes) {
        const auto made = createLink(m_folder, s(e.subFolder), linkTo(s(e.name), m_program));
        ASSERT_FALSE(made) << e.subFolder << " " << e.name;
        EXPECT_EQ(made.error().code, ErrorCode::Invalid);
    }
    EXPECT_FALSE(QFileInfo::exists(m_folder));
}

// The uninstaller removes the links of a programs-menu folder, then the folder.
TEST_F(DesktopLinks, RemovesLinksThenTheirFolder) {
    // The backslash in the subfolder acts as a separator, since the slash spelling below reaches
    // the same folder.
    ASSERT_TRUE(createLink(m_folder, s("Ledgora\\Tools"), linkTo(s("a"), m_program)));
    // A folder that still holds a link is not removed, and the error is Io.
    const auto busy = removeLinkFolder(m_folder, s("Ledgora/Tools"));
    ASSERT_FALSE(busy);
    EXPECT_EQ(busy.error().code, ErrorCode::Io);

    ASSERT_TRUE(removeLink(m_folder, s("Ledgora\\Tools"), s("a")));
    // Removing the same link a second time gives NotFound.
    EXPECT_EQ(removeLink(m_folder, s("Ledgora\\Tools"), s("a")).error().code, ErrorCode::NotFound);
    ASSERT_TRUE(removeLinkFolder(m_folder, s("Ledgora\\Tools")));
    EXPECT_FALSE(QFileInfo::exists(m_folder + s("/Ledgora/Tools")));
    EXPECT_EQ(removeLinkFolder(m_folder, s("Ledgora\\Tools")).error().code, ErrorCode::NotFound);
    // A subfolder of a lone backslash names the base folder itself; it is refused, and the base
    // folder is left in place.
    EXPECT_EQ(removeLinkFolder(m_folder, s("\\")).error().code, ErrorCode::Invalid);
    EXPECT_TRUE(QFileInfo(m_folder).isDir());
}

TEST_F(DesktopLinks, FindsTheShellFoldersInTheXdgLocations) {
    // The guard is declared first, so the variables are restored only after everything else in the
    // test is done.
    EnvGuard env;
    const QString home = m_dir.filePath(s("home"));
    env.set("HOME", home);
    env.set("XDG_CONFIG_HOME", home + s("/.config"));
    env.set("XDG_DATA_HOME", home + s("/.local/share"));
    QDir().mkpath(home + s("/.config"));
    QFile dirs(home + s("/.config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DESKTOP_DIR=\"$HOME/\xE6\xA1\x8C\xE9\x9D\xA2\"\n"); // 桌面
    dirs.close();

    // Desktop comes from user-dirs.dirs with $HOME expanded; Programs and StartMenu share the
    // applications folder, and Startup maps to autostart.
    EXPECT_EQ(*shellFolderPath(ShellFolder::Desktop), home + s("/桌面"));
    EXPECT_EQ(*shellFolderPath(ShellFolder::Programs), home + s("/.local/share/applications"));
    EXPECT_EQ(*shellFolderPath(ShellFolder::StartMenu), home + s("/.local/share/applications"));
    EXPECT_EQ(*shellFolderPath(ShellFolder::Startup), home + s("/.config/autostart"));
    // QuickLaunch and SendTo have no XDG location and fail with a fixed detail text.
    for (ShellFolder none : {ShellFolder::QuickLaunch, ShellFolder::SendTo}) {
        const auto path = shellFolderPath(none);
        ASSERT_FALSE(path);
        EXPECT_EQ(path.error().detail, s("取得路徑失敗"));
    }
}
