#pragma once
// archivefilelist.h: the list of files a backup archives, built from file masks.
// A mask is a directory and a file-name pattern ("/data/comp1/*.*"; "*.*" means every
// file); a trailing " /s" makes the search recursive: a subdirectory whose name matches the
// pattern is searched with the same pattern. Hidden files count; devices, pipes, sockets,
// broken links and symbolic links to directories do not.
//   buildFileList({dir + "/*.*"}, dir + "/backup.bck", false)
//   -> every file directly in dir, sorted by name, except the archive itself.

#include <QList>
#include <QString>
#include <QStringList>

namespace admin::archive {

struct ListedFile {
    QString path; // absolute path as found on disk (opened with it)
    QString name; // the stored name: the absolute path in lower case
};

// Files of the masks in the order found, each once (compared by stored name), leaving out
// the archive itself (`archivePath`, made absolute, compared in lower case). With
// `changedOnly` only files whose archive attribute is set (archiveattribute.h).
QList<ListedFile> buildFileList(const QStringList& masks, const QString& archivePath,
                                bool changedOnly);

} // namespace admin::archive
