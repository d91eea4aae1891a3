// archivecommand.cpp: "archive-info FILE.bck", what the backup window's confirmation page
// shows of an archive: its title, total size, file count and file-ID list, through the same
// component (admin/tjzbackupfile.h).
// Output, tab-separated: "檔案標題", "總大小" (bytes), "檔案數", then a heading and one line
// per archived file: name, size in bytes, date and time.
// Exit 1 when the archive is missing or the component reports an error (on stderr).

#include <QFileInfo>
#include <QStringList>

#include "admin/dosdatetime.h"
#include "admin/tjzbackupfile.h"
#include "cli/command.h"

namespace {

// "<name>\t<DOS date-time>=<size>" -> "<name>\t<size>\t<yyyy/MM/dd HH:mm:ss>"
QString describeLine(const QString& line) {
    const qsizetype tab = line.indexOf(u'\t');
    const qsizetype eq = line.indexOf(u'=', tab + 1);
    if (tab < 0 || eq < 0)
        return line;
    const auto when = admin::archive::fromDosDateTime(line.mid(tab + 1, eq - tab - 1).toInt());
    return line.left(tab) + u'\t' + line.mid(eq + 1) + u'\t' +
           (when ? when->toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) : QString());
}

int archiveInfo(cli::Invocation& inv) {
    cli::ArgReader reader(inv.args);
    const auto rest = reader.finish(inv, 1);
    if (!rest)
        return cli::kExitUsage;
    const QString path = rest->front();
    if (!QFileInfo(path).isFile()) {
        inv.prompter.error(QStringLiteral("找不到備份檔：") + path);
        return cli::kExitRefused;
    }
    admin::TJzBackupFile archive(inv.prompter);
    QStringList ids;
    QString title;
    archive.ReadArchiveInfo(path, &ids, title);
    if (archive.LastError() != admin::ArchiveError::None)
        return cli::kExitRefused;
    cli::printLine(QStringLiteral("檔案標題\t") + title);
    cli::printLine(QStringLiteral("總大小\t%1").arg(archive.TotalSize()));
    cli::printLine(QStringLiteral("檔案數\t%1").arg(archive.FileCount()));
    cli::printLine(QStringLiteral("檔案名稱\t大小\t日期時間"));
    for (const QString& line : ids)
        cli::printLine(describeLine(line));
    return cli::kExitOk;
}

const cli::Registrar kArchiveInfo({QStringLiteral("archive-info"), QStringLiteral("FILE.bck"),
                                   QStringLiteral("title, total size, file count and file list "
                                                  "of a backup archive"),
                                   archiveInfo, cli::Needs::noSignIn()});

} // namespace
