#pragma once
// tfrmbackuptask.h: TfrmBackupTask, the backup and restore window ("備份及回存作業"), shown
// modally by the dispatcher's entries 23 and 26 on its "備份" or "回存" page. The window only
// translates: the rules, the component's settings and every message live in
// admin/backuptask.h; the archive itself in admin/tjzbackupfile.h.
// States: Idle (OK enabled when its path is filled) -OK-> Running (Cancel enabled) -done->
//         closed. A successful restore ends the application once the window has closed.
// The user cannot change pages; selectPage() does.

#include <memory>

#include <QDialog>

#include "shell/dispatcher.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace admin {

class BackupTask;
class TJzBackupFile;

class TfrmBackupTask : public QDialog {
    Q_OBJECT
public:
    TfrmBackupTask(shell::SessionContext& session, shell::Prompter& prompter,
                   QWidget* parent = nullptr);
    ~TfrmBackupTask() override;

    void selectPage(shell::BackupPage page);
    // "成功" after a successful restore, empty otherwise.
    const QString& outcome() const { return m_outcome; }

    // The controls, by their documented names (for the window test).
    QLineEdit* edtBackupTo() const { return m_edtBackupTo; }
    QLineEdit* edtBackupTitle() const { return m_edtBackupTitle; }
    QLineEdit* edtRestoreFrom() const { return m_edtRestoreFrom; }
    QPushButton* btnOkBackup() const { return m_btnOkBackup; }
    QPushButton* btnCancelBackup() const { return m_btnCancelBackup; }
    QPushButton* btnOKRestore() const { return m_btnOkRestore; }
    QPushButton* btnCancelRestore() const { return m_btnCancelRestore; }
    QLabel* lblBackupFilename() const { return m_lblBackupFilename; }
    QProgressBar* pgbBackupProcess() const { return m_pgbBackupProcess; }
    QTabWidget* pages() const { return m_pages; }

protected:
    void done(int result) override;

private:
    QWidget* buildBackupPage();
    QWidget* buildRestorePage();
    QWidget* buildConfirmPage();
    void pathEdited(QLineEdit* edit, QPushButton* ok, QLabel* picture, QProgressBar* animation);
    void btnBackupFromClick();
    void btnRestoreFromClick();
    void btnOKBackupClick();
    void btnOKRestoreClick();
    void btnCancelClick(QPushButton* cancel, QPushButton* ok, QProgressBar* animation);
    void btnSelectFileClick();
    void running(bool on, QPushButton* ok, QPushButton* cancel, QProgressBar* animation);

    shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
    std::unique_ptr<TJzBackupFile> m_archive;
    std::unique_ptr<BackupTask> m_task;
    QString m_outcome;

    QTabWidget* m_pages = nullptr;
    QLabel* m_lblBackupFilename = nullptr;
    QProgressBar* m_pgbBackupProcess = nullptr;
    QLineEdit* m_edtBackupTo = nullptr;
    QLineEdit* m_edtBackupTitle = nullptr;
    QPushButton* m_btnOkBackup = nullptr;
    QPushButton* m_btnCancelBackup = nullptr;
    QProgressBar* m_aniBackup = nullptr;
    QLabel* m_imgBackupDescript = nullptr;
    QLineEdit* m_edtRestoreFrom = nullptr;
    QPushButton* m_btnOkRestore = nullptr;
    QPushButton* m_btnCancelRestore = nullptr;
    QProgressBar* m_aniRestore = nullptr;
    QLabel* m_imgRestoreDescript = nullptr;
    QLineEdit* m_edTitleInfo = nullptr;
    QLabel* m_confirmSummary = nullptr;
    class ArchiveListModel* m_lsvBackupInfo = nullptr;
};

} // namespace admin
