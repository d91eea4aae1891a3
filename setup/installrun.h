#pragma once
// installrun.h: the installer's run: steps 1 to 7 in order, the first failure ending it.
// Success logs "安裝完成"; the caller shows "安裝完成" or "安裝失敗" (installrun's
// outcome text).
//
//   setup::PayloadSource payload;               // the compiled-in scripts and files
//   auto script = setup::loadInstallScript(payload, setup::kInstallerKinds, log);
//   setup::InstallContext ctx{script, setup::Placeholders(dir), payload, log};
//   bool done = setup::runInstallation(ctx);

#include <QString>

#include "setup/installsteps.h"

namespace setup {

bool runInstallation(InstallContext& ctx);

// The default installation folder of the P line: "~/" stands for the user's home folder;
// no trailing separator.
QString defaultInstallFolder(const QString& pValue);
// The final component of the default folder ("Ledgora" of "~/Ledgora/").
QString lastFolderName(const QString& pValue);
// The installation folder for a chosen parent folder: parent, a separator unless the parent
// already ends with one (the root), and the last folder name.
QString installFolderFor(const QString& parent, const QString& lastName);
// The nearest existing folder above the default folder (the folder list opens there); the
// home folder when none exists.
QString nearestExistingParent(const QString& defaultFolder);

} // namespace setup
