// The installer's window: folder choice, the run, an invalid script; the uninstaller's window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "setup/installer.h"
#include "setup/payload.h"
#include "setup/ui/tzfmain.h"
#include "tests/setup/setupfixture.h"
#include "tests/support/scriptedprompter.h"

using setup::TzfMain;
using setup_testing::SetupFixture;

namespace {

// Converts a UTF-8 literal, so the Chinese titles and messages compare equal to the text the
// window builds.
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

class InstallerWindow : public SetupFixture {
protected:
    // Each test starts from a valid payload: INFO names the product and its default folder under
    // the home directory, LIST maps the single entry a0001 to the product's file, and a0001 holds
    // a shell script that exits 0. A test that needs a failure overwrites one script before it
    // builds the window.
    void SetUp() override {
        putScript(s("INFO"), s("T Ledgora\r\nU \"Ledgora\" \"Ledgora\" \"[I]/Ledgora\"\r\n"
                               "P ~/Apps/Ledgora/\r\n"));
        putScript(s("LIST"), s("a0001 [I]/Ledgora\r\n"));
        putEntry(s("a0001"), "#!/bin/sh\nexit 0\n");
    }
    // Answers and expected messages are queued here before the click or show that triggers them.
    testing_support::ScriptedPrompter m_prompter;
};

} // namespace

TEST_F(InstallerWindow, ChoosesTheParentFolderAndRuns) {
    TzfMain window(TzfMain::Mode::Install, m_prompter, payloadDir());
    // The version heads the window only; a display name would be added to (and cut from)
    // every message box's caption.
    EXPECT_EQ(window.windowTitle(), s("Ledgora 安裝 — ") + s(setup::kInstallerTitle));
    EXPECT_NE(QGuiApplication::applicationDisplayName(), s(setup::kInstallerTitle));
    EXPECT_EQ(window.pnTitle->text(), s("Ledgora 挑選安裝路徑"));
    // The P line's ~ becomes the home directory, and its trailing slash is dropped.
    EXPECT_EQ(window.edPath->text(), home() + s("/Apps/Ledgora"));
    EXPECT_TRUE(window.edPath->isReadOnly());
    EXPECT_EQ(window.edPath->focusPolicy(), Qt::NoFocus);
    // The chooser takes a parent folder and appends the product folder, joining paths so that "/"
    // yields "/Ledgora", not "//Ledgora".
    window.chooseParentFolder(s("/"));
    EXPECT_EQ(window.edPath->text(), s("/Ledgora"));
    window.chooseParentFolder(home());
    EXPECT_EQ(window.edPath->text(), installDir());

    window.show();
    setup::RecordingLog quiet;
    const setup::PayloadSource payload(payloadDir());
    const setup::Installer installer(payload, quiet);
    // The question comes from an Installer over the same payload, so the test matches the window's
    // exact wording without restating it.
    const QString question = installer.folderQuestion(installDir());
    EXPECT_TRUE(question.contains(installDir())) << question.toStdString();
    m_prompter.expectQuestion(question, shell::Answer::No); // nothing happens
    window.bnStart->click();
    // The question defaults to No, and after a No the window is unchanged: start still enabled,
    // the folder panel still shown, and no file installed.
    EXPECT_EQ(m_prompter.defaultAnswerOf(question), shell::Answer::No);
    EXPECT_TRUE(window.bnStart->isEnabled());
    EXPECT_FALSE(window.pnDirectory->isHidden());
    EXPECT_FALSE(QFileInfo::exists(installDir() + s("/Ledgora")));

    // Yes runs the install; the completion message is expected next, and the log panel ends with
    // that same text.
    m_prompter.expectQuestion(question, shell::Answer::Yes);
    m_prompter.expectMessage(s("安裝完成"));
    window.bnStart->click();
    EXPECT_TRUE(window.succeeded());
    EXPECT_FALSE(window.bnStart->isEnabled());
    EXPECT_TRUE(window.pnDirectory->isHidden());
    EXPECT_TRUE(window.edNote->toPlainText().endsWith(s("安裝完成")));
    // The entry a0001 lands as an executable file named Ledgora inside the chosen folder.
    EXPECT_TRUE(QFileInfo(installDir() + s("/Ledgora")).isExecutable());
    EXPECT_FALSE(window.isVisible()); // success closes the window
}

TEST_F(InstallerWindow, FailureKeepsTheWindowWithItsLog) {
    // LIST now points at a0009, which the payload does not hold, so the run fails partway.
    putScript(s("LIST"), s("a0009 [I]/Ledgora\r\n"));
    TzfMain window(TzfMain::Mode::Install, m_prompter, payloadDir());
    window.chooseParentFolder(home());
    window.show();
    m_prompter.expectQuestion(s("將 Ledgora 安裝至下列資料夾：\r\n") + installDir() +
                                  s("\r\n\r\n確定開始安裝？"),
                              shell::Answer::Yes);
    m_prompter.expectMessage(s("安裝失敗"));
    window.bnStart->click();
    EXPECT_FALSE(window.succeeded());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.edNote->isVisible());
    // The log names the absent entry, and the window stays open so the log can still be read.
    EXPECT_TRUE(window.edNote->toPlainText().contains(s("檔案[a0009] 不存在")));
}

TEST_F(InstallerWindow, InvalidScriptEndsAsSoonAsShown) {
    // An unknown Q line makes INFO invalid; the error appears once the window is shown, and
    // processEvents lets the window react before its visibility is checked.
    putScript(s("INFO"), s("T Ledgora\r\nQ what\r\n"));
    TzfMain window(TzfMain::Mode::Install, m_prompter, payloadDir());
    m_prompter.expectMessage(s("安裝檔有誤!"));
    window.show();
    QApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(InstallerWindow, UninstallerWithoutEntryEndsWithoutAsking) {
    // The U line carries one field rather than three, so the uninstall information is invalid.
    // Uninstall mode hides the start button, and no question is asked.
    putScript(s("INFO"), s("T Ledgora\r\nU Ledgora\r\n"));
    TzfMain window(TzfMain::Mode::Uninstall, m_prompter, payloadDir());
    EXPECT_EQ(window.windowTitle(), s("Ledgora 移除 — ") + s(setup::kUninstallerTitle));
    EXPECT_TRUE(window.bnStart->isHidden());
    m_prompter.expectMessage(s("安裝資訊有誤!"));
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 10000); // it ends once its message is read
    EXPECT_FALSE(window.isVisible());
}
