// installrun.cpp: the order of the installer's steps and the folder choice.

#include "setup/installrun.h"

#include <QDir>
#include <QFileInfo>

#include "setup/installlog.h"

namespace setup {

bool runInstallation(InstallContext& ctx) {
    using Step = bool (*)(InstallContext&);
    // The steps run in array order, and the first false stops the run. Later steps are skipped,
    // and nothing done earlier is undone.
    static constexpr Step steps[] = {engineStep,   fileStep,     aliasStep,         actionStep,
                                     registryStep, shortcutStep, uninstallEntryStep};
    for (const Step step : steps) {
        if (!step(ctx))
            return false;
    }
    ctx.log.line(QStringLiteral("安裝完成"));
    return true;
}

QString defaultInstallFolder(const QString& pValue) {
    QString folder = scriptPath(pValue);
    // Only "~" alone or a leading "~/" is expanded. With home "/home/u", "~/Ledgora/" becomes
    // "/home/u/Ledgora"; "~user" is left as written.
    if (folder == QLatin1String("~") || folder.startsWith(QLatin1String("~/")))
        folder = QDir::homePath() + folder.mid(1);
    return withoutTrailingSeparator(folder);
}

QString lastFolderName(const QString& pValue) {
    return QFileInfo(defaultInstallFolder(pValue)).fileName();
}

QString installFolderFor(const QString& parent, const QString& lastName) {
    // Checking the trailing separator avoids a doubled one for the root: "/" and "app" give
    // "/app", not "//app".
    if (parent.endsWith(QLatin1Char('/')))
        return parent + lastName;
    return parent + QLatin1Char('/') + lastName;
}

QString nearestExistingParent(const QString& defaultFolder) {
    QString folder = QFileInfo(defaultFolder).path();
    // The loop climbs from the default folder's parent. It stops when path() returns its own
    // input, as for "/" or ".", so it cannot loop forever. For "/home/u/Ledgora", an existing
    // "/home/u" is returned at once.
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString up = QFileInfo(folder).path();
        if (up == folder)
            break;
        folder = up;
    }
    return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

} // namespace setup
