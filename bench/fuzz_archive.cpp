// fuzz_archive.cpp: libFuzzer target of the archive reader. Each input is taken as an
// archive file: ReadArchiveInfo lists it and Restore restores it into a fresh directory.
// Any crash, sanitizer report or file written outside the target directory is a finding
// (a stray file aborts). Built and run by bench/fuzz-archive.sh; not part of CI.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "admin/tjzbackupfile.h"
#include "shell/prompter.h"

namespace {

class SilentPrompter : public shell::Prompter {
public:
    void show(shell::MessageKind, const QString&, const QString&) override {}
    shell::Answer ask(const QString&, shell::Buttons, shell::Answer, const QString&) override {
        return shell::Answer::Cancel;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Memory-backed when possible: a restore syncs each file it completes.
    static QTemporaryDir root(QDir(QStringLiteral("/dev/shm")).exists()
                                  ? QStringLiteral("/dev/shm/ledgora-fuzz-XXXXXX")
                                  : QDir::tempPath() + QStringLiteral("/ledgora-fuzz-XXXXXX"));
    const QString archivePath = root.filePath(QStringLiteral("in.bck"));
    const QString target = root.filePath(QStringLiteral("t/inner"));
    {
        QFile f(archivePath);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    SilentPrompter prompter;
    admin::TJzBackupFile archive(prompter);
    archive.OnNeedDisk = [](admin::TJzBackupFile&, quint16, bool& go) { go = false; };
    QStringList ids;
    QString title;
    archive.ReadArchiveInfo(archivePath, &ids, title);
    archive.setRestoreFullPath(size % 2 == 1);
    (void)archive.Restore(archivePath, target);

    const QStringList top =
        QDir(root.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    const QStringList middle =
        QDir(root.filePath(QStringLiteral("t")))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& name : top)
        if (name != QStringLiteral("in.bck") && name != QStringLiteral("t"))
            std::abort();
    for (const QString& name : middle)
        if (name != QStringLiteral("inner"))
            std::abort();
    QDir(root.filePath(QStringLiteral("t"))).removeRecursively();
    return 0;
}
