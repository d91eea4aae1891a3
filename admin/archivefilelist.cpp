// archivefilelist.cpp: enumerating the files of backup masks (rules in archivefilelist.h).
// Invariants:
//   (1) A file enters the list at most once, by its stored (lower-case) name, and never the
//       archive that is being written.
//   (2) Paths are opened as found: only the stored name is lower case, because Linux file
//       names are case-sensitive.
//   (3) The recursive switch is recognised only as a trailing " /s": on Linux "/s" may begin
//       a directory name inside a path ("/srv/...").
//   (4) Symbolic links to directories are not followed, so a link loop cannot recurse.

#include "admin/archivefilelist.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "admin/archiveattribute.h"

namespace admin::archive {
namespace {

struct Search {
    QString archiveName;
    bool changedOnly = false;
    QSet<QString> seen;
    QList<ListedFile> files;
};

qsizetype lastSeparator(const QString& mask) {
    qsizetype at = mask.lastIndexOf(u'/');
#ifdef Q_OS_WIN
    at = std::max(at, mask.lastIndexOf(u'\\'));
#endif
    return at;
}

void searchMask(Search& search, const QString& directory, const QString& pattern, bool recursive) {
    if (pattern.isEmpty())
        return;
    // "*.*" matches names without a dot too, as on the system the format comes from.
    const QString filter = pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern;
    const QFileInfoList entries = QDir(directory).entryInfoList(
        {filter}, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
        QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            if (recursive && !entry.isSymLink())
                searchMask(search, entry.absoluteFilePath(), pattern, true);
            continue;
        }
        const QString path = entry.absoluteFilePath();
        const QString name = path.toLower();
        if (name == search.archiveName || search.seen.contains(name))
            continue;
        if (search.changedOnly && !hasArchiveAttribute(path))
            continue;
        search.seen.insert(name);
        search.files.append({path, name});
    }
}

} // namespace

QList<ListedFile> buildFileList(const QStringList& masks, const QString& archivePath,
                                bool changedOnly) {
    Search search;
    search.archiveName = QFileInfo(archivePath).absoluteFilePath().toLower();
    search.changedOnly = changedOnly;
    for (QString mask : masks) {
        mask = mask.trimmed();
        bool recursive = false;
        if (mask.endsWith(QStringLiteral(" /s"), Qt::CaseInsensitive)) {
            recursive = true;
            mask = mask.chopped(3).trimmed();
        }
        const qsizetype sep = lastSeparator(mask);
        const QString directory = sep < 0 ? QStringLiteral(".") : mask.left(sep + 1);
        searchMask(search, QDir(directory).absolutePath(), mask.mid(sep + 1), recursive);
    }
    return search.files;
}

} // namespace admin::archive
