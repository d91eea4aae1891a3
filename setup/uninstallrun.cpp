// uninstallrun.cpp: the uninstaller's start-up, question and removal steps.

#include "setup/uninstallrun.h"

#include <QDir>
#include <QFile>

#include "db/engineconfig.h"
#include "platform/desktoplinks.h"
#include "platform/registry.h"
#include "setup/folderremoval.h"
#include "setup/installlog.h"
#include "setup/installsteps.h"
#include "setup/payload.h"
#include "setup/placeholders.h"
#include "setup/scripttext.h"
#include "setup/shortcutnames.h"
#include "setup/stepframe.h"
#include "shell/prompter.h"

namespace setup {
namespace {

// The caption of every message run() shows through the prompter.
const QString kCaption = QStringLiteral("移除程序");

// Separates "already gone" from a real failure. The deletion steps count NotFound as success, so a
// rerun after a partial removal gets past them.
bool isNotFound(const core::Status& status) {
    return !status && status.error().code == core::ErrorCode::NotFound;
}

} // namespace

// Any failure leaves m_installDir empty, which run() reports as NoInstallation. The logged line
// says which read failed.
Uninstaller::Uninstaller(const PayloadSource& payload, InstallLog& log)
    : m_payload(payload), m_log(log) {
    m_script = loadInstallScript(payload, kUninstallerKinds, log);
    if (!m_script.valid)
        return;
    const QString key = uninstallKey(m_script.uninstall);
    const platform::Registry registry(platform::RegistryRoot::LocalMachine);
    // With an empty U field the key would be the Uninstall parent key itself, which exists. The
    // isEmpty test keeps that parent from passing as the entry.
    if (m_script.uninstall.isEmpty() || !registry.keyExists(key)) {
        log.line(QStringLiteral("找不到安裝資訊"));
        return;
    }
    const auto folder = registry.readString(key, QStringLiteral("InstallPath"));
    if (!folder || trimScript(*folder).isEmpty()) {
        log.line(QStringLiteral("找不到安裝資訊-路徑"));
        return;
    }
    // Trimmed and stripped of its trailing separator, so dataFolders() can append "/DB" and
    // isInsideFolder compares against one form of the path.
    m_installDir = withoutTrailingSeparator(trimScript(*folder));
}

QString Uninstaller::caption() const {
    return m_script.title + QStringLiteral(" 移除");
}

Uninstaller::Outcome Uninstaller::run(shell::Prompter& prompter) {
    if (!m_script.valid) {
        prompter.error(QStringLiteral("安裝描述檔有誤! 請工程師重製移除程式."), kCaption);
        return Outcome::InvalidScript;
    }
    // The installation folder is checked before any question, so a refused folder (invariant 2) is
    // never offered for removal.
    if (m_installDir.isEmpty() || !isRemovableInstallation(m_installDir)) {
        prompter.error(QStringLiteral("安裝資訊有誤!"), kCaption);
        return Outcome::NoInstallation;
    }
    // The default is No: any answer other than an explicit yes declines.
    if (prompter.askYesNo(removeQuestion(), shell::Answer::No, kCaption) != shell::Answer::Yes)
        return Outcome::Declined; // (1)
    // The default is to keep the data: only an explicit No deletes the DB and SysData folders.
    const bool keepData =
        prompter.askYesNo(keepDataQuestion(), shell::Answer::Yes, kCaption) != shell::Answer::No;
    if (!remove(keepData)) {
        prompter.error(QStringLiteral("移除失敗"), kCaption);
        return Outcome::Failed;
    }
    prompter.information(QStringLiteral("完成"), kCaption);
    return Outcome::Removed;
}

QString Uninstaller::removeQuestion() const {
    return QStringLiteral("確定要移除 ") + m_script.title +
           QStringLiteral("\r\n\r\n將刪除安裝資料夾 %1 及其中所有檔案；"
                          "除非選擇保留，所有公司帳務資料將一併刪除。\r\n"
                          "移除前建議先以【系統備份】備份每一家公司的資料。")
               .arg(QDir::toNativeSeparators(m_installDir));
}

QString Uninstaller::keepDataQuestion() {
    return QStringLiteral("是否保留公司帳務資料 (DB 及 SysData 資料夾)？\r\n"
                          "選「否」則所有公司帳務資料將一併刪除，無法復原。");
}

// These are passed as exclusions to removeFolderTree when the data is kept.
QStringList Uninstaller::dataFolders() const {
    return {m_installDir + QStringLiteral("/DB"), m_installDir + QStringLiteral("/SysData")};
}

// The short-circuit order runs the steps one at a time and stops at the first failure. removeEntry
// comes last, so a failed run leaves the entry and the uninstaller can run again.
bool Uninstaller::remove(bool keepData) {
    if (!removeFolders(keepData) || !removeAliases() || !removeRegistryKeys() ||
        !removeShortcuts() || !removeEntry())
        return false;
    m_log.line(QStringLiteral("移除完成"));
    return true;
}

bool Uninstaller::removeFolders(bool keepData) {
    StepFrame step(m_log, m_script.title, QStringLiteral("刪除檔案"),
                   QStringLiteral("刪除檔案..."));
    // The LIST lines are expanded with the installation folder as "[I]".
    const auto lines = m_payload.readScript(QStringLiteral("list"));
    if (!lines)
        return step.fail(lines.error().detail);
    const Placeholders places(m_installDir);
    for (const QString& line : *lines) {
        const auto folder = places.expand(line);
        // A line that cannot be expanded, or that points outside the installation folder, ends the
        // step before anything of it is deleted.
        if (!folder || !isInsideFolder(*folder, m_installDir))
            return step.fail(QStringLiteral("刪資料夾失敗 ") + line);
        // A folder already gone is only logged, so a rerun after a partial removal continues.
        if (!QFileInfo::exists(*folder)) {
            m_log.line(QStringLiteral("尋找檔案失敗 [%1]").arg(*folder));
            continue;
        }
        if (!removeFolderTree(*folder, m_log, keepData ? dataFolders() : QStringList()))
            return false;
    }
    return step.succeed(QStringLiteral("刪除檔案-完成"));
}

// Without aliases no step frame is opened and nothing is logged.
bool Uninstaller::removeAliases() {
    if (m_script.aliases.isEmpty())
        return true;
    StepFrame step(m_log, m_script.title, QStringLiteral("BDE 別名"),
                   QStringLiteral("BDE 別名..."));
    auto config = db::EngineConfig::load();
    if (!config)
        return step.fail(QStringLiteral("儲存別名設定失敗"));
    // An empty name or one with a space fails the step. The deleteAlias result is ignored, so an
    // alias already missing does not fail the run.
    for (const QString& name : m_script.aliases) {
        if (name.isEmpty() || name.contains(QLatin1Char(' ')))
            return step.fail(QStringLiteral("別名資訊有誤!"));
        (void)config->deleteAlias(name);
        m_log.line(QStringLiteral("刪除別名[%1]").arg(name));
    }
    // A configuration left without aliases is nothing but a trace of this installation.
    const bool empty = config->aliasNames().isEmpty();
    // If no aliases remain, the configuration file is deleted when it exists, and failing that
    // fails the step. Otherwise the reduced configuration is saved.
    if (empty ? QFile::exists(config->path()) && !QFile::remove(config->path()) : !config->save())
        return step.fail(QStringLiteral("儲存別名設定失敗"));
    return step.succeed(QStringLiteral("BDE 別名-完成"));
}

bool Uninstaller::removeRegistryKeys() {
    StepFrame step(m_log, m_script.title, QStringLiteral("移除註冊資訊"),
                   QStringLiteral("移除註冊資訊..."));
    // Each R line is a root code, a blank, then the key path. A key already missing still counts
    // as deleted.
    for (const QString& line : m_script.registry) {
        const auto split = splitAtBlank(line);
        if (!split)
            return step.fail(QStringLiteral("註冊資訊有誤!"));
        if (split->head.isEmpty())
            return step.fail(QStringLiteral("註冊資訊-根代碼有誤!"));
        if (split->rest.isEmpty())
            return step.fail(QStringLiteral("註冊資訊-項目名稱有誤!"));
        const auto root = platform::registryRootFromCode(split->head);
        if (!root)
            return step.fail(QStringLiteral("註冊資訊-根代碼無效!"));
        platform::Registry registry(*root);
        const auto deleted = registry.deleteKey(split->rest);
        if (!deleted && !isNotFound(deleted))
            return step.fail(QStringLiteral("註冊資訊有誤! ") + deleted.error().detail);
        m_log.line(QStringLiteral("刪除註冊資訊 ") + line);
    }
    return step.succeed(QStringLiteral("移除註冊資訊-完成"));
}

bool Uninstaller::removeShortcuts() {
    StepFrame step(m_log, m_script.title, QStringLiteral("移除捷徑"),
                   QStringLiteral("移除捷徑..."));
    // Each C line is a shell folder code, a quoted sub-folder and an optional name. With a name
    // one link is removed; without one, the whole sub-folder of links is removed.
    for (const QString& line : m_script.shortcuts) {
        const auto split = splitAtBlank(line);
        if (!split)
            return step.fail(QStringLiteral("捷徑資訊錯誤"));
        const auto kind = shellFolderFromCode(split->head);
        if (!kind)
            return step.fail(QStringLiteral("捷徑-根代碼錯誤"));
        QString rest = split->rest;
        const Field subFolder = takeField(rest);
        if (!subFolder.quoted)
            return step.fail(QStringLiteral("捷徑資訊錯誤"));
        const Field name = takeField(rest);
        const auto folder = platform::shellFolderPath(*kind);
        if (!folder)
            return step.fail(QStringLiteral("捷徑-路徑錯誤"));
        const QString sub = linkSubFolder(subFolder.value);
        if (name.found) {
            const QString link = linkName(name.value);
            const auto path = platform::linkPath(*folder, sub, link);
            const auto removed = platform::removeLink(*folder, sub, link);
            // The path is needed for the log line. A link already missing is accepted.
            if (!path || (!removed && !isNotFound(removed)))
                return step.fail(QStringLiteral("捷徑-路徑錯誤"));
            m_log.line(QStringLiteral("捷徑 ") + *path);
            continue;
        }
        const auto removed = platform::removeLinkFolder(*folder, sub);
        // Only an Invalid error fails the step. Any other error of the folder removal is appended
        // to the log line, and the run goes on.
        if (!removed && removed.error().code == core::ErrorCode::Invalid)
            return step.fail(QStringLiteral("捷徑-路徑錯誤"));
        m_log.line(QStringLiteral("捷徑資料夾 ") + QDir(*folder).filePath(sub) +
                   (removed || isNotFound(removed) ? QString()
                                                   : QStringLiteral(" ") + removed.error().detail));
    }
    return step.succeed(QStringLiteral("移除捷徑-完成"));
}

// The last step. A missing entry is accepted, so a rerun after an earlier deletion of the entry
// still succeeds.
bool Uninstaller::removeEntry() {
    StepFrame step(m_log, m_script.title, QStringLiteral("完成移除"),
                   QStringLiteral("完成移除..."));
    platform::Registry registry(platform::RegistryRoot::LocalMachine);
    const auto deleted = registry.deleteKey(uninstallKey(m_script.uninstall));
    if (!deleted && !isNotFound(deleted))
        return step.fail(QStringLiteral("完成移除-失敗 ") + deleted.error().detail);
    return step.succeed(QStringLiteral("完成移除-OK"));
}

} // namespace setup
