// backupcommand.cpp: "backup" and "restore" of the signed-in company, through the same
// dispatcher entries (23 and 26: the PU right, the confirmations), the same rules
// (admin/backuptask.h) and the same component as the backup window.
//   backup --out FILE.bck [--title TEXT] [--max-size BYTES]
//   restore FILE.bck [--yes]
// The confirmations are answered by --yes (global, or after restore); without it the safe
// answer (No) declines. A relative FILE is taken from the current directory. Volumes lie
// beside the first one: a backup goes on to the next volume without asking; a restore reads
// the next one when it is there and stops with the volume prompt's text when it is not.
// Exit 0 on success, 1 when refused, declined or failed (the system's message on stderr).

#include <optional>

#include <QFileInfo>

#include "admin/archiveformat.h"
#include "admin/backuptask.h"
#include "admin/tjzbackupfile.h"
#include "cli/command.h"
#include "cli/signin.h"
#include "shell/dataservices.h"
#include "shell/dispatcher.h"

namespace {

constexpr int kBackupEntry = 23;
constexpr int kRestoreEntry = 26;

// The dispatcher's window side for a command: "showing the backup window" runs the task.
class CommandHost : public shell::DispatchHost {
public:
    explicit CommandHost(std::function<bool()> run) : m_run(std::move(run)) {}
    void openFunction(int, shell::Placement) override {}
    QStringList openWindowCaptions() const override { return {}; }
    shell::BackupWindowState prepareBackupWindow(shell::BackupPage) override {
        return shell::BackupWindowState::Floating;
    }
    void showBackupWindowModal() override { m_succeeded = m_run(); }
    void showHelpContents() override {}
    void showAbout() override {}
    bool succeeded() const { return m_succeeded; }

private:
    std::function<bool()> m_run;
    bool m_succeeded = false;
};

int dispatch(cli::Invocation& inv, shell::DataServices& services, shell::Prompter& prompter,
             int entry, CommandHost& host) {
    shell::Dispatcher dispatcher(inv.session, prompter, services.rightsSource(), host);
    if (entry == kRestoreEntry)
        dispatcher.setSharedTableHooks({[&services] { return services.closeSharedTables(); },
                                        [&services] { return services.reopenSharedTables(); }});
    const shell::Outcome outcome = dispatcher.dispatch(entry);
    return outcome == shell::Outcome::Acted && host.succeeded() ? cli::kExitOk : cli::kExitRefused;
}

int backup(cli::Invocation& inv) {
    cli::ArgReader args(inv.args);
    const auto out = args.take(QStringLiteral("--out"));
    const QString title = args.take(QStringLiteral("--title")).value_or(QString());
    const auto maxSizeText = args.take(QStringLiteral("--max-size"));
    if (!args.finish(inv, 0,
                     !out || out->isEmpty() ? QStringLiteral("--out FILE.bck wanted") : QString()))
        return cli::kExitUsage;
    std::optional<qint32> maxSize;
    if (maxSizeText) {
        bool ok = false;
        maxSize = maxSizeText->toInt(&ok);
        if (!ok || *maxSize < 0)
            return cli::usageError(inv, QStringLiteral("--max-size wants a number of bytes"));
    }
    int code = cli::kExitOk;
    auto signedIn = cli::signIn(inv, &code);
    if (!signedIn)
        return code;

    admin::TJzBackupFile archive(inv.prompter);
    admin::BackupTask::configure(archive);
    archive.OnNeedDisk = [](admin::TJzBackupFile&, quint16, bool&) {};
    admin::BackupTask task(archive, inv.prompter, inv.session.CurrentCompanyDir);
    const QString path = QFileInfo(*out).absoluteFilePath();
    CommandHost host([&] { return task.backup(path, title, maxSize); });
    return dispatch(inv, *signedIn->services, inv.prompter, kBackupEntry, host);
}

int restore(cli::Invocation& inv) {
    cli::ArgReader args(inv.args);
    const bool yes = args.takeFlag(QStringLiteral("--yes"));
    const auto rest = args.finish(inv, 1);
    if (!rest)
        return cli::kExitUsage;
    int code = cli::kExitOk;
    auto signedIn = cli::signIn(inv, &code);
    if (!signedIn)
        return code;

    shell::CliPrompter answeringYes(shell::Answer::Yes);
    shell::Prompter& prompter = yes ? static_cast<shell::Prompter&>(answeringYes) : inv.prompter;
    const QString path = QFileInfo(rest->front()).absoluteFilePath();
    admin::TJzBackupFile archive(prompter);
    admin::BackupTask::configure(archive);
    QString volume = path;
    archive.OnNeedDisk = [&](admin::TJzBackupFile&, quint16 disk, bool& go) {
        volume = admin::archive::volumePath(volume, disk);
        go = QFileInfo(volume).isFile();
        if (!go)
            prompter.error(
                QStringLiteral("請放置磁片 %1 ，完成後按「確定」按鈕繼續安裝").arg(disk));
    };
    admin::BackupTask task(archive, prompter, inv.session.CurrentCompanyDir);
    task.setCompany(inv.session);
    CommandHost host([&] { return task.restore(path); });
    return dispatch(inv, *signedIn->services, prompter, kRestoreEntry, host);
}

const cli::Registrar kBackup({QStringLiteral("backup"),
                              QStringLiteral("--out FILE.bck [--title TEXT] [--max-size BYTES]"),
                              QStringLiteral("back the signed-in company's data directory up"),
                              backup, cli::Needs::entry(cli::entry::kBackup)});
const cli::Registrar kRestore({QStringLiteral("restore"), QStringLiteral("FILE.bck [--yes]"),
                               QStringLiteral("restore an archive into the signed-in company's "
                                              "data directory"),
                               restore, cli::Needs::entry(cli::entry::kRestore)});

} // namespace
