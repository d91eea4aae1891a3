// archive_bench.cpp: times a backup of a directory into an archive and its restore, for
// bench/archive-throughput.sh (which sets them against gzip -1 and gzip -d). Not a test.
//   archive_bench backup DIR ARCHIVE [--level fastest|none|default|max] [--max-size BYTES]
//   archive_bench restore ARCHIVE DIR
// Prints "<seconds> <CPU seconds> <bytes of files> <MB/s> <peak RSS KiB>" on one line; the
// CPU time (user + system) lets a busy machine still compare fairly.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include <QDir>
#include <QDirIterator>
#include <QString>

#include "admin/tjzbackupfile.h"
#include "shell/cliprompter.h"

namespace {

qint64 bytesBelow(const QString& dir) {
    qint64 total = 0;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += it.nextFileInfo().size();
    return total;
}

rusage selfUsage() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

double cpuSeconds(const rusage& u) {
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

int usage() {
    std::fprintf(stderr, "usage: archive_bench backup DIR ARCHIVE [--level L] [--max-size N]\n"
                         "       archive_bench restore ARCHIVE DIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4)
        return usage();
    const bool backup = std::strcmp(argv[1], "backup") == 0;
    if (!backup && std::strcmp(argv[1], "restore") != 0)
        return usage();
    shell::CliPrompter prompter(shell::Answer::Yes);
    admin::TJzBackupFile archive(prompter);
    for (int i = 4; i + 1 < argc; i += 2) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (option == QStringLiteral("--max-size")) {
            archive.setMaxSize(value.toInt());
        } else if (option == QStringLiteral("--level")) {
            archive.setCompressionLevel(
                value == QStringLiteral("none")      ? admin::TCompressionLevel::clNone
                : value == QStringLiteral("default") ? admin::TCompressionLevel::clDefault
                : value == QStringLiteral("max")     ? admin::TCompressionLevel::clMax
                                                     : admin::TCompressionLevel::clFastest);
        } else {
            return usage();
        }
    }
    archive.OnNeedDisk = [](admin::TJzBackupFile&, quint16, bool&) {};
    const QString first = QString::fromLocal8Bit(argv[2]);
    const QString second = QString::fromLocal8Bit(argv[3]);
    const double cpuStart = cpuSeconds(selfUsage());
    const auto start = std::chrono::steady_clock::now();
    const auto done =
        backup ? archive.Backup({QDir(first).absolutePath() + QStringLiteral("/*.*")}, second)
               : archive.Restore(first, second);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!done || !*done) {
        std::fprintf(stderr, "archive_bench: %s failed%s%s\n", argv[1], done ? "" : ": ",
                     done ? "" : done.error().detail.toUtf8().constData());
        return 1;
    }
    const rusage end = selfUsage();
    const qint64 bytes = bytesBelow(backup ? first : second);
    std::printf("%.3f %.3f %lld %.1f %ld\n", seconds, cpuSeconds(end) - cpuStart,
                static_cast<long long>(bytes), double(bytes) / 1e6 / seconds, end.ru_maxrss);
    return 0;
}
