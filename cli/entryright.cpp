// entryright.cpp: a command's right for the signed-in user, through the dispatcher.
// Invariants:
//   (1) Nothing is opened or asked: only the dispatcher's rights step runs, so the backup
//       and restore questions are still asked once, by their own commands.
//   (2) A system user is the signed-in user's `User` record with 使用區分 "1", read at sign-in.

#include "cli/entryright.h"

#include "admin/usereditor.h"
#include "shell/dataservices.h"
#include "shell/dispatcher.h"

namespace cli {

namespace {

// The dispatcher wants a window side; the rights step never reaches it (1).
class NoWindows : public shell::DispatchHost {
public:
    void openFunction(int, shell::Placement) override {}
    QStringList openWindowCaptions() const override { return {}; }
    shell::BackupWindowState prepareBackupWindow(shell::BackupPage) override {
        return shell::BackupWindowState::Unavailable;
    }
    void showBackupWindowModal() override {}
    void showHelpContents() override {}
    void showAbout() override {}
};

bool isSystemUser(shell::DataServices& services) { // (2)
    const auto& user = services.userRecord();
    return user && user->Sys.trimmed() == QString::fromUtf16(admin::kSystemUser);
}

} // namespace

QString systemUserRefusal() {
    return QStringLiteral("抱歉，只有系統使用者可以複製整個公司的資料");
}

bool allowed(Invocation& inv, shell::DataServices& services, const Needs& needs) {
    switch (needs.kind()) {
    case Needs::Kind::Entry: {
        NoWindows host;
        shell::Dispatcher dispatcher(inv.session, inv.prompter, services.rightsSource(), host);
        return dispatcher.permits(needs.entryNumber());
    }
    case Needs::Kind::SystemUser:
        if (isSystemUser(services))
            return true;
        inv.prompter.warning(systemUserRefusal());
        return false;
    case Needs::Kind::NoSignIn:
        break;
    }
    inv.prompter.error(QStringLiteral("ledgora-cli: %1 works without signing in")
                           .arg(inv.command ? inv.command->name : QString()));
    return false;
}

} // namespace cli
