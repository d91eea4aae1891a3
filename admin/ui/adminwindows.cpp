// adminwindows.cpp: registration of the administration windows with the main window.
// Invariant: (1) the backup window works on the session and prompter of the data services.
// (2) The maintenance windows work on the data services' connections: the registry on the
//     system database, users and parameters on the company database.

#include "admin/ui/adminwindows.h"

#include <QTimer>

#include "admin/ui/tfrmbackuptask.h"
#include "admin/ui/tfrmcomp.h"
#include "admin/ui/tfrmpswd.h"
#include "admin/ui/tfrmuser.h"
#include "admin/ui/tzfparam.h"
#include "admin/usereditor.h"
#include "db/engineconfig.h"
#include "import/ui/tzfparadoximport.h"
#include "shell/dataservices.h"
#include "shell/ui/tmainform.h"

namespace admin {

namespace {

constexpr int kCompanyEntry = 0;
constexpr int kParameterEntry = 1;
constexpr int kPasswordEntry = 4;
constexpr int kUserEntry = 5;
constexpr int kImportEntry = 52;

} // namespace

void registerAdminWindows(shell::TMainForm& mainForm, shell::DataServices& services) {
    mainForm.registerBackupWindow(
        [&services](QWidget* parent) -> QWidget* {
            return new TfrmBackupTask(services.session(), services.prompter(), parent);
        },
        [](QWidget* window, shell::BackupPage page) {
            if (auto* form = qobject_cast<TfrmBackupTask*>(window))
                form->selectPage(page);
        });

    // The program ends once the window that asked for it has returned.
    const auto endProgram = [&mainForm] { QTimer::singleShot(0, &mainForm, &QWidget::close); };
    mainForm.registerFunction(kCompanyEntry, [&services](QWidget* parent) -> QWidget* {
        const bool systemUser = services.userRecord() && isSystemUser(services.userRecord()->Sys);
        return new ui::TfrmComp(services.system(), services.session(), services.prompter(),
                                systemUser, parent);
    });
    mainForm.registerFunction(kParameterEntry, [&services](QWidget* parent) -> QWidget* {
        return new ui::TzfParam(services.company(), services.session(), services.prompter(),
                                parent);
    });
    mainForm.registerFunction(kPasswordEntry, [&services, endProgram](QWidget* parent) -> QWidget* {
        return new ui::TfrmPswd(services.company(), services.session(), services.prompter(),
                                endProgram, parent);
    });
    mainForm.registerFunction(kUserEntry, [&services, endProgram](QWidget* parent) -> QWidget* {
        return new ui::TfrmUser(services.company(), services.session(), services.prompter(),
                                endProgram, parent);
    });
    // The imported company is offered at the next sign-in (switching company means restarting).
    mainForm.registerFunction(kImportEntry, [&services](QWidget* parent) -> QWidget* {
        return new paradox::ui::TzfParadoxImport(
            [] { return db::EngineConfig::load(); }, services.session().CurrentUserId,
            services.prompter(), services.session().clock.today(), parent);
    });
}

} // namespace admin
