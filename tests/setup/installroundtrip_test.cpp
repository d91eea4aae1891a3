// An installation from a payload folder and its removal by the uninstaller.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "db/engineconfig.h"
#include "platform/big5.h"
#include "platform/registry.h"
#include "setup/installer.h"
#include "setup/installsteps.h"
#include "setup/uninstallrun.h"
#include "tests/setup/setupfixture.h"
#include "tests/support/scriptedprompter.h"

using namespace setup;
using setup_testing::SetupFixture;
using shell::Answer;

namespace {

// Installs from a payload folder holding Big5 INFO and LIST scripts and three entries, then
// removes the installation with an uninstaller that reads its own info and list scripts from a
// separate folder. Each test answers the programs' questions and messages through a scripted
// prompter, then checks files, the engine configuration, shortcuts and registry keys inside the
// temporary home. traces() snapshots every file under the home and configuration folders, so a
// full round trip can be compared with the state before installing. Other cases decline the
// removal, keep the company data, or are refused for a missing or misplaced entry or a bad script.
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Installer script: a comment, the title, the uninstall entry with its program, the P folder
// ~/Ledgora/, two aliases, one user registry string and two shortcuts; [I] expands to the chosen
// installation folder.
const char* const kInfo = "' Ledgora\r\n"
                          "T Ledgora\r\n"
                          "U \"Ledgora\" \"Ledgora\" \"[I]/uninstall\"\r\n"
                          "P ~/Ledgora/\r\n"
                          "A AccData     [I]/DB/Comp1\r\n"
                          "A AccSysData  [I]/SysData\r\n"
                          "R S CU \\Software\\Ledgora\\Ledgora\\Language zh_TW\r\n"
                          "C P \"Ledgora\" \"Ledgora\" [I]/Ledgora\r\n"
                          "C D \"\" \"Ledgora\" [I]/Ledgora\r\n";

// The uninstaller's script repeats the title, the entry code, the alias names, the user registry
// key and the shortcuts without their targets; the first test checks that this key and the menu
// folder are gone after removal.
const char* const kUninstallInfo = "T Ledgora\r\n"
                                   "U Ledgora\r\n"
                                   "A AccData\r\n"
                                   "A AccSysData\r\n"
                                   "R CU \\Software\\Ledgora\\Ledgora\\\r\n"
                                   "C P \"Ledgora\" \"Ledgora\"\r\n"
                                   "C D \"\" \"Ledgora\"\r\n"
                                   "C P \"Ledgora\"\r\n";

class RoundTrip : public SetupFixture {
protected:
    // LIST sends a0003 to two targets, so one entry yields both database files, and a0002 becomes
    // [I]/uninstall. The uninstall folder starts empty, and each test fills it through
    // putUninstallScripts.
    void SetUp() override {
        putScript(s("INFO"), s(kInfo));
        putScript(s("LIST"), s("a0001 [I]/Ledgora\r\na0002 [I]/uninstall\r\n"
                               "a0003 [I]/DB/Comp1/company.db\r\na0003 [I]/SysData/system.db\r\n"));
        putEntry(s("a0001"), "#!/bin/sh\nexit 0\n");
        putEntry(s("a0002"), "#!/bin/sh\nexit 0\n");
        putEntry(s("a0003"), "database");
        QDir().mkpath(m_temp.path(s("uninstall")));
    }
    // checkScript has to pass before install runs; a failing ASSERT ends only this helper, not the
    // calling test.
    void install() {
        testing_support::ScriptedPrompter prompter;
        prompter.expectMessage(s("安裝完成"));
        Installer installer(m_payload, m_log);
        ASSERT_TRUE(installer.checkScript(prompter));
        ASSERT_TRUE(installer.install(installDir(), prompter));
    }
    // The list text varies per test: "[I]/\r\n" names the whole installation folder as the thing
    // to remove.
    void putUninstallScripts(const QString& list) {
        for (const auto& [name, text] :
             {std::pair{s("info"), s(kUninstallInfo)}, std::pair{s("list"), list}}) {
            QFile file(m_temp.path(s("uninstall/") + name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*platform::toBig5(text));
        }
    }
    // Every file of the home and configuration folders.
    QStringList traces() const {
        QStringList files;
        for (const QString& root : {home(), m_temp.path(s("config"))}) {
            QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
        }
        files.sort();
        return files;
    }
    bool hasUninstallEntry() const {
        return platform::Registry(platform::RegistryRoot::LocalMachine)
            .keyExists(uninstallKey(s("Ledgora")));
    }
};

} // namespace

TEST_F(RoundTrip, InstallsEverythingAndTheUninstallerRemovesItAfterItsQuestion) {
    // This snapshot is taken before installing, so the last comparison shows that the round trip
    // adds no files apart from the registry ones.
    const QStringList before = traces();
    install();
    EXPECT_TRUE(QFileInfo(installDir() + s("/Ledgora")).isExecutable());
    EXPECT_EQ(*db::EngineConfig::load()->aliasDirectory(s("AccSysData")),
              installDir() + s("/SysData"));
    EXPECT_TRUE(QFileInfo::exists(programsMenu() + s("/Ledgora/Ledgora.desktop")));
    EXPECT_TRUE(QFileInfo::exists(desktop() + s("/Ledgora.desktop")));
    EXPECT_TRUE(hasUninstallEntry());
    EXPECT_EQ(m_log.lines.last(), s("安裝完成"));

    putUninstallScripts(s("[I]/\r\n"));
    // The uninstaller reads its scripts from this folder, not from the installer's payload.
    const PayloadSource own(m_temp.path(s("uninstall")));
    {
        RecordingLog log;
        Uninstaller uninstaller(own, log);
        EXPECT_EQ(uninstaller.caption(), s("Ledgora 移除"));
        EXPECT_EQ(uninstaller.installDir(), installDir());
        testing_support::ScriptedPrompter prompter;
        const QString question = uninstaller.removeQuestion();
        EXPECT_TRUE(question.startsWith(s("確定要移除 Ledgora")));
        EXPECT_TRUE(question.contains(QDir::toNativeSeparators(installDir())));
        EXPECT_TRUE(question.contains(s("所有公司帳務資料將一併刪除")));
        EXPECT_TRUE(question.contains(s("備份")));
        // Answering No ends the run as Declined before anything is logged or removed, and No is
        // also recorded as this question's default answer.
        prompter.expectQuestion(question, Answer::No);
        EXPECT_EQ(uninstaller.run(prompter), Uninstaller::Outcome::Declined);
        EXPECT_EQ(prompter.defaultAnswerOf(question), Answer::No);
        EXPECT_TRUE(log.lines.isEmpty());
    }
    EXPECT_TRUE(QFileInfo::exists(installDir() + s("/Ledgora")));
    EXPECT_TRUE(hasUninstallEntry());

    RecordingLog log;
    Uninstaller uninstaller(own, log);
    testing_support::ScriptedPrompter prompter;
    // Yes to removal and No to keeping data deletes the company files as well; the log lines below
    // record this file by file and folder by folder.
    prompter.expectQuestion(uninstaller.removeQuestion(), Answer::Yes);
    prompter.expectQuestion(Uninstaller::keepDataQuestion(), Answer::No);
    prompter.expectMessage(s("完成"));
    EXPECT_EQ(uninstaller.run(prompter), Uninstaller::Outcome::Removed);
    EXPECT_TRUE(log.has(s("刪資料夾 ") + installDir()));
    EXPECT_TRUE(log.has(s("刪除檔案 ") + installDir() + s("/DB/Comp1/company.db")));
    EXPECT_TRUE(log.has(s("刪除資料夾 ") + installDir() + s("/DB/Comp1")));
    EXPECT_EQ(log.lines.last(), s("移除完成"));

    EXPECT_FALSE(QFileInfo::exists(installDir()));
    EXPECT_FALSE(QFileInfo::exists(programsMenu() + s("/Ledgora")));
    EXPECT_FALSE(hasUninstallEntry());
    EXPECT_FALSE(platform::Registry(platform::RegistryRoot::CurrentUser)
                     .keyExists(s("\\Software\\Ledgora\\Ledgora")));
    // What is left are the registry files with no key of the product in them.
    QStringList left = traces();
    // Only these files may differ from the snapshot taken before installing.
    left.removeIf(
        [](const QString& f) { return f.endsWith(s(".ini")) && f.contains(s("registry")); });
    EXPECT_EQ(left, before);
}

// Enter on the second question keeps the company data and removes everything else.
TEST_F(RoundTrip, TheUninstallerKeepsTheCompanyDataByDefault) {
    install();
    putUninstallScripts(s("[I]/\r\n"));
    const PayloadSource own(m_temp.path(s("uninstall")));
    RecordingLog log;
    Uninstaller uninstaller(own, log);
    testing_support::ScriptedPrompter prompter;
    prompter.expectQuestion(uninstaller.removeQuestion(), Answer::Yes);
    // Yes to keeping data leaves both database files and logs the DB folder as kept, while the
    // program and the uninstall entry still go; Yes is also this question's default.
    prompter.expectQuestion(Uninstaller::keepDataQuestion(), Answer::Yes);
    prompter.expectMessage(s("完成"));
    EXPECT_EQ(uninstaller.run(prompter), Uninstaller::Outcome::Removed);
    EXPECT_EQ(prompter.defaultAnswerOf(Uninstaller::keepDataQuestion()), Answer::Yes);
    EXPECT_TRUE(QFileInfo::exists(installDir() + s("/DB/Comp1/company.db")));
    EXPECT_TRUE(QFileInfo::exists(installDir() + s("/SysData/system.db")));
    EXPECT_FALSE(QFileInfo::exists(installDir() + s("/Ledgora")));
    EXPECT_TRUE(log.has(s("保留資料夾 ") + installDir() + s("/DB")));
    EXPECT_FALSE(hasUninstallEntry());
}

TEST_F(RoundTrip, UninstallerWithoutEntryOrOutsideFoldersRemovesNothing) {
    putUninstallScripts(s("[I]/\r\n"));
    const PayloadSource own(m_temp.path(s("uninstall")));
    {
        RecordingLog log;
        Uninstaller uninstaller(own, log);
        testing_support::ScriptedPrompter prompter;
        // With nothing installed there is no uninstall entry, so the run stops at a message and
        // logs a single line without asking any question.
        prompter.expectMessage(s("安裝資訊有誤!"));
        EXPECT_EQ(uninstaller.run(prompter), Uninstaller::Outcome::NoInstallation);
        EXPECT_EQ(log.lines, QStringList{s("找不到安裝資訊")});
    }

    // An entry that names the home folder is refused before any question.
    install();
    platform::Registry lm(platform::RegistryRoot::LocalMachine);
    // Rewrites InstallPath in the entry so that it names the home folder itself.
    ASSERT_TRUE(lm.writeString(uninstallKey(s("Ledgora")), s("InstallPath"), home()).ok());
    {
        RecordingLog log;
        Uninstaller uninstaller(own, log);
        testing_support::ScriptedPrompter prompter;
        prompter.expectMessage(s("安裝資訊有誤!"));
        EXPECT_EQ(uninstaller.run(prompter), Uninstaller::Outcome::NoInstallation);
    }

    // A LIST folder outside the installation folder fails the files step, removing nothing.
    ASSERT_TRUE(lm.writeString(uninstallKey(s("Ledgora")), s("InstallPath"), installDir()).ok());
    // "[I]/../" reaches outside the installation folder; after both answers the files step fails,
    // and the program and the entry stay in place.
    putUninstallScripts(s("[I]/../\r\n"));
    RecordingLog log;
    Uninstaller uninstaller(own, log);
    testing_support::ScriptedPrompter prompter;
    prompter.expectQuestion(uninstaller.removeQuestion(), Answer::Yes);
    prompter.expectQuestion(Uninstaller::keepDataQuestion(), Answer::No);
    prompter.expectMessage(s("移除失敗"));
    EXPECT_EQ(uninstaller.run(prompter), Uninstaller::Outcome::Failed);
    EXPECT_TRUE(QFileInfo::exists(installDir() + s("/Ledgora")));
    EXPECT_TRUE(hasUninstallEntry());
}

TEST_F(RoundTrip, InvalidScriptsEndBothPrograms) {
    // A lowercase line kind makes checkScript fail, and it logs exactly one line.
    putScript(s("INFO"), s("T Ledgora\r\nx lower\r\n"));
    Installer installer(m_payload, m_log);
    testing_support::ScriptedPrompter prompter;
    prompter.expectMessage(s("安裝檔有誤!"));
    EXPECT_FALSE(installer.checkScript(prompter));
    EXPECT_EQ(m_log.lines, QStringList{s("無效參數")});

    QDir().mkpath(m_temp.path(s("uninstall")));
    QFile file(m_temp.path(s("uninstall/INFO")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Raw ASCII bytes read the same as Big5; the uninstaller refuses this two-line script as
    // invalid. The same prompter serves both programs.
    file.write("T Ledgora\r\nP ~/x\r\n");
    file.close();
    RecordingLog log;
    const PayloadSource own(m_temp.path(s("uninstall")));
    Uninstaller uninstaller(own, log);
    prompter.expectMessage(s("安裝描述檔有誤! 請工程師重製移除程式."));
    EXPECT_EQ(uninstaller.run(prompter), Uninstaller::Outcome::InvalidScript);
}
