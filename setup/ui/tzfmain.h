#pragma once
// tzfmain.h: the one window of the installer and of the uninstaller. A status banner across
// the top, the picture on the left, the installation folder, and either the folder choice
// with "開始安裝" (installer) or the log (once a run starts, and always in the uninstaller).
// The window only shows: the runs, checks and messages are setup::Installer and
// setup::Uninstaller.
//
//   setup::TzfMain window(setup::TzfMain::Mode::Install, prompter);
//   window.show();      // an invalid script: "安裝檔有誤!" and the window closes

#include <memory>

#include <QWidget>

#include "setup/installlog.h"
#include "setup/payload.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QComboBox;
class QTreeView;
class QFileSystemModel;

namespace shell {
class Prompter;
}

namespace setup {

class Installer;
class Uninstaller;

class TzfMain : public QWidget, public InstallLog {
    Q_OBJECT
public:
    enum class Mode { Install, Uninstall };
    // `payloadFolder`: where the scripts are (the compiled-in resources; a folder in tests).
    TzfMain(Mode mode, shell::Prompter& prompter,
            const QString& payloadFolder = QString::fromLatin1(kResourceFolder),
            QWidget* parent = nullptr);
    ~TzfMain() override;

    void status(const QString& text) override;
    void line(const QString& text) override;

    // The run's result once it ended (tests, the exit code).
    bool succeeded() const { return m_succeeded; }
    // Runs the installation into the folder of the path box (the button's action).
    void bnStartClick();
    // Lets tests choose a parent folder as a click in the folder list would.
    void chooseParentFolder(const QString& folder);

    QLabel* pnTitle = nullptr;
    QLabel* Image1 = nullptr;
    QLineEdit* edPath = nullptr;
    QPushButton* bnStart = nullptr;
    QWidget* pnDirectory = nullptr;
    QComboBox* edDisk = nullptr;
    QTreeView* edDirectory = nullptr;
    QPlainTextEdit* edNote = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void startUninstall();

    Mode m_mode;
    shell::Prompter& m_prompter;
    PayloadSource m_payload;
    std::unique_ptr<Installer> m_installer;
    std::unique_ptr<Uninstaller> m_uninstaller;
    QFileSystemModel* m_folders = nullptr;
    QString m_title;
    bool m_shown = false;
    bool m_succeeded = false;
};

} // namespace setup
