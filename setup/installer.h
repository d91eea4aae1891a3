#pragma once
// installer.h: the installer as its window and its unattended run meet it: the script read
// at start-up, the default folder of the P line, the run with its closing message.
//
//   setup::Installer installer(setup::PayloadSource(), log);
//   if (!installer.checkScript(prompter)) return 1;          // "安裝檔有誤!"
//   installer.install(installer.defaultFolder(), prompter);  // "安裝完成" or "安裝失敗"

#include <QDate>
#include <QString>

#include "setup/installscript.h"

namespace shell {
class Prompter;
}

namespace setup {

class InstallLog;
class PayloadSource;

// The programs' own version, as every other program of the package shows it.
inline constexpr char kInstallerTitle[] = "安裝程序 v" LEDGORA_VERSION;
inline constexpr char kUninstallerTitle[] = "移除程序 v" LEDGORA_VERSION;

class Installer {
public:
    Installer(const PayloadSource& payload, InstallLog& log);

    const InstallScript& script() const { return m_script; }
    // The title and " 安裝".
    QString caption() const;
    QString defaultFolder() const;
    QString lastFolderName() const;

    // Shows "安裝檔有誤!" for an invalid script; the program then ends.
    bool checkScript(shell::Prompter& prompter) const;
    // Asks whether to install into `installDir`, naming it (default No); true on Yes.
    bool confirmFolder(const QString& installDir, shell::Prompter& prompter) const;
    QString folderQuestion(const QString& installDir) const;
    // Runs the seven steps into `installDir` and shows "安裝完成" or "安裝失敗".
    bool install(const QString& installDir, shell::Prompter& prompter,
                 QDate today = QDate::currentDate());

private:
    const PayloadSource& m_payload;
    InstallLog& m_log;
    InstallScript m_script;
};

} // namespace setup
