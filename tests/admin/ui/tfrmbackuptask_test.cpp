// tfrmbackuptask_test.cpp: smoke test of the backup window offscreen: button states
// follow the path edits, the page bar takes no clicks, and OK runs the backup with the
// system's message and closes the window; label keys and the moving progress bar.

#include "admin/ui/tfrmbackuptask.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include "shell/sessioncontext.h"
#include "tests/support/scriptedprompter.h"

// Builds a company folder Comp1 holding one small file, so the backup has data to archive;
// QTemporaryDir deletes the whole tree when the test ends.
TEST(TfrmBackupTask, BacksUpFromItsPageAndCloses) {
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("Comp1"));
    QFile data(root.filePath(QStringLiteral("Comp1/notes.txt")));
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    data.write("kept");
    data.close();
    shell::SessionContext session;
    // The session's company folder is the backup source: the form shows it in lblBackupFilename,
    // as checked below.
    session.CurrentCompanyDir = root.filePath(QStringLiteral("Comp1"));
    testing_support::ScriptedPrompter prompter;
    admin::TfrmBackupTask form(session, prompter);
    // The page is chosen before show(); with the tab bar disabled, selectPage is how the test
    // reaches the Backup page.
    form.selectPage(shell::BackupPage::Backup);
    form.show();

    EXPECT_EQ(form.windowTitle(), QStringLiteral("備份及回存作業"));
    EXPECT_FALSE(form.pages()->tabBar()->isEnabled());
    EXPECT_EQ(form.lblBackupFilename()->text(), session.CurrentCompanyDir);
    // With the target box empty both buttons start disabled; the edits below show that OK follows
    // the box, turning on when it has text and off again once it is cleared.
    EXPECT_FALSE(form.btnOkBackup()->isEnabled());
    EXPECT_FALSE(form.btnCancelBackup()->isEnabled());
    // The archive goes in the temporary root, outside the Comp1 folder being backed up.
    const QString archive = root.filePath(QStringLiteral("Backup1123.bck"));
    form.edtBackupTo()->setText(archive);
    EXPECT_TRUE(form.btnOkBackup()->isEnabled());
    form.edtBackupTo()->clear();
    EXPECT_FALSE(form.btnOkBackup()->isEnabled());
    form.edtBackupTo()->setText(archive);

    // The prompter is told the one success message to expect; since the file is checked right
    // after click(), the backup runs to its end within the click.
    prompter.expectMessage(QStringLiteral("備份成功，請標誌並妥為保管"));
    form.btnOkBackup()->click();
    EXPECT_TRUE(QFile::exists(archive));
    // After success the form hides itself and is left with OK enabled, Cancel disabled, the source
    // label blank and an empty outcome.
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.btnOkBackup()->isEnabled());
    EXPECT_FALSE(form.btnCancelBackup()->isEnabled());
    EXPECT_TRUE(form.lblBackupFilename()->text().isEmpty());
    EXPECT_TRUE(form.outcome().isEmpty());
}

TEST(TfrmBackupTask, LabelKeysReachTheirBoxesAndTheProgressBarMoves) {
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("Comp1"));
    QFile data(root.filePath(QStringLiteral("Comp1/ledger.db")));
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    // The company file is 256 * 1024 bytes of 'x', written and closed before the form is built.
    data.write(QByteArray(256 * 1024, 'x'));
    data.close();
    shell::SessionContext session;
    session.CurrentCompanyDir = root.filePath(QStringLiteral("Comp1"));
    testing_support::ScriptedPrompter prompter;
    admin::TfrmBackupTask form(session, prompter);
    form.selectPage(shell::BackupPage::Backup);
    form.show();

    // Each caption carries an & mnemonic; the label holding exactly that text, ampersand included,
    // must have the paired box as its buddy, so the shortcut moves focus there.
    const std::pair<const char*, QLineEdit*> buddies[] = {{"備份至(&T)", form.edtBackupTo()},
                                                          {"備份標題(&A)", form.edtBackupTitle()},
                                                          {"回存來源(&F)", form.edtRestoreFrom()}};
    const QList<QLabel*> labels = form.findChildren<QLabel*>();
    for (const auto& [caption, box] : buddies) {
        const auto label = std::find_if(labels.cbegin(), labels.cend(), [&](const QLabel* l) {
            return l->text() == QString::fromUtf8(caption);
        });
        // A caption with no matching label ends the test here, with the caption in the failure
        // output.
        ASSERT_NE(label, labels.cend()) << caption;
        EXPECT_EQ((*label)->buddy(), box) << caption;
    }

    // highest keeps the largest value the bar emits; connecting before the click catches every
    // change during the backup, and the test needs the bar to have reached 100 at some point.
    int highest = 0;
    QObject::connect(form.pgbBackupProcess(), &QProgressBar::valueChanged,
                     [&highest](int value) { highest = std::max(highest, value); });
    form.edtBackupTo()->setText(root.filePath(QStringLiteral("Backup1123.bck")));
    prompter.expectMessage(QStringLiteral("備份成功，請標誌並妥為保管"));
    form.btnOkBackup()->click();
    EXPECT_EQ(highest, 100);
}
