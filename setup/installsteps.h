#pragma once
// installsteps.h: the seven steps of an installation, each run over the parsed INFO script.
// Each step sets its status, logs its first line, logs every action and every refusal in
// the system's words, and when it succeeds logs its completion line and an empty line
// (stepframe.h). The first step that fails ends the run (installrun.h); nothing done before
// is undone, and running again does no harm.

#include <QDate>
#include <QString>

#include "setup/placeholders.h"

namespace setup {

class InstallLog;
class PayloadSource;
struct InstallScript;

struct InstallContext {
    const InstallScript& script;
    Placeholders places;          // the installation folder
    const PayloadSource& payload; // LIST and the payload entries
    InstallLog& log;
    QDate today = QDate::currentDate();
};

// 1: the embedded database engine is always present, so the step passes without a line.
bool engineStep(InstallContext& ctx);
// 2: the LIST script: folders and payload files under the installation folder.
bool fileStep(InstallContext& ctx);
// 3: the A lines into the engine configuration (db/engineconfig.h).
bool aliasStep(InstallContext& ctx);
// 4: the E lines; an action that fails is only logged.
bool actionStep(InstallContext& ctx);
// 5: the R lines into the registry layer (platform/registry.h).
bool registryStep(InstallContext& ctx);
// 6: the C lines as desktop links (platform/desktoplinks.h).
bool shortcutStep(InstallContext& ctx);
// 7: the uninstall entry of the U line.
bool uninstallEntryStep(InstallContext& ctx);

// The key of a product's uninstall entry under the local-machine root.
QString uninstallKey(const QString& productCode);

} // namespace setup
