// adminwindows.cpp: registration of the administration windows with the main window.
// Invariant: (1) the backup window works on the session and prompter of the data services.

#include "admin/ui/adminwindows.h"

#include "admin/ui/tfrmbackuptask.h"
#include "shell/dataservices.h"
#include "shell/ui/tmainform.h"

namespace admin {

void registerAdminWindows(shell::TMainForm& mainForm, shell::DataServices& services) {
    mainForm.registerBackupWindow(
        [&services](QWidget* parent) -> QWidget* {
            return new TfrmBackupTask(services.session(), services.prompter(), parent);
        },
        [](QWidget* window, shell::BackupPage page) {
            if (auto* form = qobject_cast<TfrmBackupTask*>(window))
                form->selectPage(page);
        });
}

} // namespace admin
