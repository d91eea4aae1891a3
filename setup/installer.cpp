// installer.cpp: the installer's start-up and run as the window and --unattended use them.

#include "setup/installer.h"

#include <QDir>

#include "setup/installlog.h"
#include "setup/installrun.h"
#include "setup/payload.h"
#include "shell/prompter.h"

namespace setup {

Installer::Installer(const PayloadSource& payload, InstallLog& log)
    : m_payload(payload), m_log(log), m_script(loadInstallScript(payload, kInstallerKinds, log)) {}

QString Installer::caption() const {
    return m_script.title + QStringLiteral(" 安裝");
}

QString Installer::defaultFolder() const {
    return defaultInstallFolder(m_script.defaultFolder);
}

QString Installer::lastFolderName() const {
    return setup::lastFolderName(m_script.defaultFolder);
}

QString Installer::folderQuestion(const QString& installDir) const {
    // The question uses "\r\n" line breaks, and native separators show the folder as the platform
    // writes it.
    return QStringLiteral("將 %1 安裝至下列資料夾：\r\n%2\r\n\r\n確定開始安裝？")
        .arg(m_script.title, QDir::toNativeSeparators(installDir));
}

bool Installer::confirmFolder(const QString& installDir, shell::Prompter& prompter) const {
    // No is the default answer, and only an explicit Yes returns true.
    return prompter.askYesNo(folderQuestion(installDir), shell::Answer::No,
                             QStringLiteral("安裝程序")) == shell::Answer::Yes;
}

bool Installer::checkScript(shell::Prompter& prompter) const {
    if (m_script.valid)
        return true;
    prompter.error(QStringLiteral("安裝檔有誤!"));
    return false;
}

bool Installer::install(const QString& installDir, shell::Prompter& prompter, QDate today) {
    // A fresh context is built on each call from the cleaned folder, sharing the script, payload
    // and log. today travels to the steps inside it.
    InstallContext ctx{m_script, Placeholders(QDir::cleanPath(installDir)), m_payload, m_log,
                       today};
    // On success runInstallation has already logged "安裝完成". The prompter messages are shown
    // separately from the log.
    if (!runInstallation(ctx)) {
        prompter.error(QStringLiteral("安裝失敗"));
        return false;
    }
    prompter.information(QStringLiteral("安裝完成"));
    return true;
}

} // namespace setup
