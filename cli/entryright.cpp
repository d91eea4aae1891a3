// entryright.cpp: a side-bar entry's rights check through the dispatcher, for commands.
// Invariant: (1) nothing is opened: the host only notes that the dispatcher would open the
// entry's window.

#include "cli/entryright.h"

#include "shell/dataservices.h"
#include "shell/dispatcher.h"

namespace cli {

namespace {

class NotingHost : public shell::DispatchHost { // (1)
public:
    void openFunction(int, shell::Placement) override { m_opened = true; }
    QStringList openWindowCaptions() const override { return {}; }
    shell::BackupWindowState prepareBackupWindow(shell::BackupPage) override {
        return shell::BackupWindowState::Unavailable;
    }
    void showBackupWindowModal() override {}
    void showHelpContents() override {}
    void showAbout() override {}
    bool opened() const { return m_opened; }

private:
    bool m_opened = false;
};

} // namespace

bool allowedEntry(Invocation& inv, shell::DataServices& services, int entry) {
    NotingHost host;
    shell::Dispatcher dispatcher(inv.session, inv.prompter, services.rightsSource(), host);
    return dispatcher.dispatch(entry) == shell::Outcome::Acted && host.opened();
}

} // namespace cli
