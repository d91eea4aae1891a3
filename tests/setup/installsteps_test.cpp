// The installer's steps: files, aliases, other actions, registry, shortcuts, uninstall entry.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "db/engineconfig.h"
#include "platform/registry.h"
#include "setup/installrun.h"
#include "setup/installsteps.h"
#include "tests/setup/setupfixture.h"

using namespace setup;
using setup_testing::SetupFixture;

namespace {

// Runs each installer step on its own and checks what it writes and logs. run() parses "T Ledgora"
// plus the given lines, builds an InstallContext with placeholders for the installation folder,
// the payload, the log and the fixed date 2024-03-01, then calls the step function. failure()
// reads the last logged line, which is where each refused case expects its message. Refusal tables
// feed one line at a time and compare that message.
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

class InstallSteps : public SetupFixture {
protected:
    // The title line is prepended because a script without T is invalid.
    bool run(bool (*step)(InstallContext&), const QString& info) {
        m_script = parse(s("T Ledgora\n") + info);
        InstallContext ctx{m_script, Placeholders(installDir()), m_payload, m_log,
                           QDate(2024, 3, 1)};
        return step(ctx);
    }
    // The last line logged before the step's end.
    QString failure() const { return m_log.lines.isEmpty() ? QString() : m_log.lines.last(); }
    // Creates missing parent folders, then gives the file owner execute permission so it can serve
    // as a program or shortcut target.
    void putProgram(const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nexit 0\n");
        file.close();
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    }
    InstallScript m_script;
};

} // namespace

TEST_F(InstallSteps, FileStepWritesEntriesByteForByte) {
    // The explicit length keeps the bytes after the embedded NUL, which a plain C-string
    // constructor would cut off.
    const QByteArray program("\x7f"
                             "ELF\x00\x01binary",
                             11);
    putEntry(s("A0001"), program);
    putEntry(s("A0002"), QByteArray("help page"));
    // Entry names match in any case (a0002 finds the entry written as A0002), backslashes become
    // slashes, a ' line is skipped, and a line naming a folder with a trailing slash creates that
    // folder.
    putScript(s("LIST"), s("a0001 [I]/Ledgora\r\n' the help pages\r\n"
                           "A0002 [I]\\Help\\index.html\r\n[I]/Temp/ [I]/Temp/\r\n"
                           "a0002 [I]/DB/Comp1/readme.txt"));
    ASSERT_TRUE(run(fileStep, {}));
    // Equal sizes show the bytes after the NUL were copied too.
    EXPECT_EQ(QFileInfo(installDir() + s("/Ledgora")).size(), program.size());
    EXPECT_TRUE(QFileInfo(installDir() + s("/Ledgora")).isExecutable());
    EXPECT_FALSE(QFileInfo(installDir() + s("/Help/index.html")).isExecutable());
    EXPECT_EQ(readFile(installDir() + s("/Help/index.html")), s("help page"));
    EXPECT_TRUE(QFileInfo(installDir() + s("/Temp")).isDir());
    // The last line, without its line break, is read too.
    EXPECT_TRUE(QFileInfo::exists(installDir() + s("/DB/Comp1/readme.txt")));
    EXPECT_TRUE(m_log.has(s("建立資源夾 ") + installDir() + s("/Temp/")));
    // The step ends with its completion line followed by an empty one.
    EXPECT_EQ(m_log.lines.mid(m_log.lines.size() - 2), (QStringList{s("檔案複製-完成."), {}}));
    EXPECT_EQ(m_log.statuses, QStringList{s("Ledgora 檔案複製")});
}

TEST_F(InstallSteps, FileStepRefusals) {
    putEntry(s("a0001"), QByteArray("x"));
    putEntry(s("empty"), QByteArray());
    const struct {
        const char* list;
        QString failure;
    } cases[] = {
        {"empty [I]/a", s("檔案[empty] 取得大小失敗")},
        {"a0009 [I]/a", s("檔案[a0009] 不存在")},
        {"a0001", s("檔案複製-無效的資訊!")},
        {"a0001 [I]/../outside", s("檔案複製-無效的檔案名! [I]/../outside")},
        {"a0001 /tmp/outside", s("檔案複製-無效的檔案名! /tmp/outside")},
    };
    // Each case rewrites the list script and clears the log, so failure() sees only this case's
    // message: a zero-size entry, a missing entry, a line without target, a target climbing out of
    // [I], and an absolute path outside it.
    for (const auto& c : cases) {
        putScript(s("list"), s(c.list));
        m_log.lines.clear();
        EXPECT_FALSE(run(fileStep, {})) << c.list;
        EXPECT_EQ(failure(), c.failure) << c.list;
    }
    // Without any list script the step fails, naming the missing resource.
    QFile::remove(QDir(payloadDir()).filePath(s("list")));
    EXPECT_FALSE(run(fileStep, {}));
    EXPECT_EQ(failure(), s("資源[list] 不存在"));
}

TEST_F(InstallSteps, AliasStepTouchesNothingWithoutAliasLines) {
    // With no A lines the step neither logs nor creates the engine configuration file.
    ASSERT_TRUE(run(aliasStep, {}));
    EXPECT_TRUE(m_log.lines.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(m_temp.engineConfig()));

    auto config = db::EngineConfig::load();
    ASSERT_TRUE(config.ok());
    // An alias saved beforehand as "accdata"; since only two names remain after the step, AccData
    // replaced it regardless of case.
    config->setAlias(s("accdata"), s("/old"));
    ASSERT_TRUE(config->save().ok());
    // Runs of spaces between fields and a trailing backslash are accepted; the saved folder has no
    // trailing separator.
    ASSERT_TRUE(run(aliasStep, s("A AccData [I]/DB/Comp1\nA AccSysData   [I]\\SysData\\\n")));
    const auto saved = db::EngineConfig::load();
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved->aliasNames().size(), 2);
    EXPECT_EQ(*saved->aliasDirectory(s("AccData")), installDir() + s("/DB/Comp1"));
    EXPECT_EQ(*saved->aliasDirectory(s("AccSysData")), installDir() + s("/SysData"));
    EXPECT_TRUE(m_log.has(s("建立別名[AccData]")));

    // An A line without a folder fails, and the message names the alias.
    EXPECT_FALSE(run(aliasStep, s("A AccData\n")));
    EXPECT_EQ(failure(), s("名稱有誤! AccData"));
}

TEST_F(InstallSteps, ActionStep) {
    // A failed action is logged and the run goes on; a bad code fails the step.
    ASSERT_TRUE(run(actionStep, s("E 3 \"[I]/missing\"\n")));
    EXPECT_TRUE(m_log.has(s("執行[") + installDir() + s("/missing]")));
    EXPECT_TRUE(m_log.has(s("執行失敗")));

    m_log.lines.clear();
    // Codes 9 and 33 fail with different messages, and a known code without a target fails too.
    EXPECT_FALSE(run(actionStep, s("E 9 [I]/x\n")));
    EXPECT_EQ(failure(), s("其他-無效動作碼 9"));
    EXPECT_FALSE(run(actionStep, s("E 33 [I]/x\n")));
    EXPECT_EQ(failure(), s("其他-無效動作碼! 33"));
    EXPECT_FALSE(run(actionStep, s("E 3\n")));
    EXPECT_EQ(failure(), s("其他-無效動作碼! 3"));

    const QString inside = installDir() + s("/old.txt");
    putProgram(inside);
    const QString outside = home() + s("/keep.txt");
    putProgram(outside);
    m_log.lines.clear();
    // E 4 deletes the file inside the installation but not the one in home. Across these four
    // actions exactly one deletion failure is logged, E 5 is logged as unsupported, and the step
    // still succeeds.
    ASSERT_TRUE(run(actionStep, s("E 4 [I]/old.txt\nE 4 ") + outside +
                                    s("\nE 2 [I]/old.txt\n"
                                      "E 5 [I]/lib.so\n")));
    EXPECT_FALSE(QFileInfo::exists(inside));
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_EQ(m_log.lines.count(s("刪除檔案-失敗")), 1);
    EXPECT_TRUE(m_log.has(s("註冊DLL-不支援")));
}

TEST_F(InstallSteps, RegistryStep) {
    ASSERT_TRUE(run(registryStep, s("R S CU \\Software\\X\\Name Some value\n"
                                    "R P LM \"\\Software\\Ledgora\\2.00\"\n"
                                    "R I CU \"\\Software\\X\\Count\" 42\n"
                                    "R 2 CU \\Software\\X\\Bytes 065066\n")));
    platform::Registry cu(platform::RegistryRoot::CurrentUser);
    EXPECT_EQ(*cu.readString(s("\\Software\\X\\"), s("Name")), s("Some value"));
    EXPECT_EQ(*cu.readInteger(s("\\Software\\X\\"), s("Count")), 42);
    EXPECT_EQ(*cu.readBinary(s("\\Software\\X\\"), s("Bytes")), QByteArray("AB"));
    EXPECT_TRUE(platform::Registry(platform::RegistryRoot::LocalMachine)
                    .keyExists(s("\\Software\\Ledgora\\2.00")));
    EXPECT_TRUE(m_log.has(s("建立字串 CU \\Software\\X\\Name")));
    EXPECT_TRUE(m_log.has(s("建立路徑 LM \\Software\\Ledgora\\2.00")));

    const struct {
        const char* line;
        const char* failure;
    } cases[] = {
        {"R P LM \\Software\\Ledgora", "註冊資訊-無效名稱"},
        {"R 2 CU \\Software\\X\\B 0650", "註冊資訊-二進制值有誤! 0650"},
        {"R 2 CU \\Software\\X\\B 06A066", "註冊資訊-二進制值有誤! 06A066"},
        {"R X CU \\Software\\X\\B 1", "註冊資訊-不支援的型態!"},
        {"R SS CU \\Software\\X\\B 1", "註冊資訊-不支援的型態!"},
        {"R S lm \\Software\\X\\B 1", "註冊資訊-不支援的根路徑!"},
        {"R I CU \\Software\\X\\N many", "建立整數失敗 CU \\Software\\X\\N many"},
    };
    // Besides the P case, the refusals are binary digits that are not a multiple of three or not
    // decimal, unknown or two-letter types, a lowercase root and a non-numeric integer.
    for (const auto& c : cases) {
        EXPECT_FALSE(run(registryStep, s(c.line))) << c.line;
        EXPECT_EQ(failure(), s(c.failure)) << c.line;
    }
}

TEST_F(InstallSteps, ShortcutStep) {
    putProgram(installDir() + s("/Ledgora"));
    putProgram(installDir() + s("/update"));
    // The ".lnk" ending becomes ".desktop", and the P link goes into a Ledgora subfolder of the
    // programs menu.
    ASSERT_TRUE(run(shortcutStep, s("C P \"Ledgora\" \"資料庫更新.lnk\" [I]/update\n"
                                    "C Desk \"\" \"Ledgora\" \"[I]/Ledgora\"\n")));
    const QString menuLink = programsMenu() + s("/Ledgora/資料庫更新.desktop");
    EXPECT_TRUE(readFile(menuLink).contains(s("Exec=") + installDir() + s("/update")));
    // An empty subfolder puts the link straight into the kind's folder; "Desk" counts as D.
    EXPECT_TRUE(QFileInfo::exists(desktop() + s("/Ledgora.desktop")));
    EXPECT_TRUE(m_log.has(s("建立捷徑 [") + menuLink + s("]")));

    const struct {
        const char* line;
        const char* failure;
    } cases[] = {
        {"C X \"Ledgora\" \"L\" [I]/Ledgora", "捷徑-無效的根!"},
        {"C P \"Ledgora\" \"L\" [I]/missing", "捷徑建立失敗! 檔案不存在"},
        {"C F \"\" \"L\" [I]/Ledgora", "捷徑建立失敗! 缺乏捷徑路徑"},
        {"C P \"Ledgora\" \"L\"", "捷徑-空的目標!"},
        {"C P \"Ledgora\"", "捷徑-無效捷徑名! "},
        {"C P", "捷徑-無效根碼! P"},
        {"C P \"..\" \"L\" [I]/Ledgora", nullptr},
    };
    // A null failure skips the message check: the ".." subfolder only has to fail, and the check
    // after the loop confirms that no link landed above the menu folder.
    for (const auto& c : cases) {
        EXPECT_FALSE(run(shortcutStep, s(c.line))) << c.line;
        if (c.failure) {
            EXPECT_EQ(failure(), s(c.failure)) << c.line;
        }
    }
    EXPECT_FALSE(QFileInfo::exists(home() + s("/.local/share/L.desktop")));
}

TEST_F(InstallSteps, UninstallEntryStep) {
    ASSERT_TRUE(run(uninstallEntryStep, s("U \"Ledgora\" \"Ledgora 帳務\" \"[I]/uninstall\"\n")));
    const platform::Registry lm(platform::RegistryRoot::LocalMachine);
    const QString key = uninstallKey(s("Ledgora"));
    EXPECT_EQ(*lm.readString(key, s("DisplayName")), s("Ledgora 帳務"));
    // Taken from the context's date, 2024-03-01.
    EXPECT_EQ(*lm.readString(key, s("InstallDate")), s("20240301"));
    EXPECT_EQ(*lm.readString(key, s("UninstallString")), installDir() + s("/uninstall"));
    EXPECT_EQ(*lm.readString(key, s("InstallPath")), installDir());
    EXPECT_EQ(m_log.lines.mid(m_log.lines.size() - 2), (QStringList{s("完成安裝-OK"), {}}));

    const struct {
        const char* line;
        const char* failure;
    } cases[] = {
        {"", "反安裝資訊-有誤!"},
        {"U Ledgora \"n\" \"[I]/uninstall\"", "軟體代碼有誤!"},
        {"U \"Ledgora\"", "反安裝資訊-有誤!"},
        {"U \"Ledgora\" n \"[I]/uninstall\"", "軟體名稱有誤!"},
        {"U \"Ledgora\" \"n\" \"\"", "反安裝資訊-有誤!"},
        {"U \"Ledgora\" \"n\" [I]/uninstall", "移除程式有誤!"},
        {"U \"Ledgora\" \"n\" \" \"", "移除程式有誤!"},
    };
    // An empty quoted uninstaller gets the general message, while a single space gets the specific
    // one; an unquoted code, name or program is each refused with its own message.
    for (const auto& c : cases) {
        EXPECT_FALSE(run(uninstallEntryStep, s(c.line))) << c.line;
        EXPECT_EQ(failure(), s(c.failure)) << c.line;
    }
}

TEST(FolderChoice, ParentAndLastFolderName) {
    // The trailing slash is dropped, and ~ expands to the process home; joining under / gives no
    // double slash, and nearestExistingParent climbs until a folder exists, here /.
    EXPECT_EQ(lastFolderName(s("~/Apps/Ledgora/")), s("Ledgora"));
    EXPECT_EQ(defaultInstallFolder(s("~/Apps/Ledgora/")), QDir::homePath() + s("/Apps/Ledgora"));
    EXPECT_EQ(installFolderFor(s("/"), s("Ledgora")), s("/Ledgora"));
    EXPECT_EQ(installFolderFor(s("/opt"), s("Ledgora")), s("/opt/Ledgora"));
    EXPECT_EQ(nearestExistingParent(s("/nonexistent-x/y/Ledgora")), s("/"));
}
