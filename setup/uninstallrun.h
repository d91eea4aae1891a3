#pragma once
// uninstallrun.h: the uninstaller. Its INFO script (kinds T, U, A, R, C) names the product
// code, the aliases, the registry keys and the links to remove; its LIST the folders to
// delete, "[I]/" being the whole installation folder. "[I]" is the installation folder read
// from the product's uninstall entry ("InstallPath").
//
//   setup::Uninstaller un(payload, log);        // reads the script and the entry
//   un.run(prompter);                           // messages, the question, the removal
//
// Invariants:
//   (1) Nothing is removed before the user answers yes to "確定要移除 " and the title; that
//       question names the folder and says that all company data go with it unless kept,
//       and suggests a backup first. A second question offers to keep the company data
//       folders (DB and SysData of the installation folder); its default keeps them.
//   (2) Only the installation folder and what lies inside it is deleted; an installation
//       folder that is the file-system root, the home folder or one of its ancestors is
//       refused.
//   (3) The first failing step ends the run; what was removed before stays removed, and the
//       uninstall entry stays until every step has passed, so the uninstaller can run again.

#include <optional>

#include <QString>
#include <QStringList>

#include "setup/installscript.h"

namespace shell {
class Prompter;
}

namespace setup {

class InstallLog;
class PayloadSource;

class Uninstaller {
public:
    Uninstaller(const PayloadSource& payload, InstallLog& log);

    const InstallScript& script() const { return m_script; }
    // The installation folder of the entry; empty when it could not be read.
    const QString& installDir() const { return m_installDir; }
    // The window caption once the script is read: the title and " 移除".
    QString caption() const;

    enum class Outcome { InvalidScript, NoInstallation, Declined, Failed, Removed };
    // Start-up messages, the question and, on yes, the removal with its messages.
    Outcome run(shell::Prompter& prompter);
    // The removal alone (steps: files, aliases, registry, shortcuts, the entry); with
    // `keepData` the company data folders (dataFolders()) stay as they are.
    bool remove(bool keepData = false);
    // The folders of the installation that hold the company data: DB and SysData.
    QStringList dataFolders() const;
    // The texts of the two questions of run().
    QString removeQuestion() const;
    static QString keepDataQuestion();

private:
    bool removeFolders(bool keepData);
    bool removeAliases();
    bool removeRegistryKeys();
    bool removeShortcuts();
    bool removeEntry();

    const PayloadSource& m_payload;
    InstallLog& m_log;
    InstallScript m_script;
    QString m_installDir;
};

} // namespace setup
