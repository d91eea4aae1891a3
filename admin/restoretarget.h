#pragma once
// restoretarget.h: where a restore writes an archived file, and which stored names it
// refuses. A restore writes only inside its target directory, whatever the archive says.
//   restoreTargetPath("/home/a/db/comp1/company.db", "/srv/comp2", false)
//     -> "/srv/comp2/company.db"
//   restoreTargetPath("c:\\acc\\data\\acnoth.db", "/srv/comp2", true)
//     -> "/srv/comp2/acc/data/acnoth.db"
//   restoreTargetPath("/x/..", "/srv/comp2", false) -> nullopt

#include <optional>

#include <QString>

namespace admin::archive {

// The target of stored name `name` in the directory `targetDir` (not empty). Without
// `fullPath` it is the file-name part of the name: what follows the last "/", "\" or ":".
// With `fullPath` it is the whole name after its root ("/", "\\" or a drive "x:\") and each
// part between separators is checked alike. A part that is empty, ".", ".." or holds a
// control character is refused (nullopt), so a name can neither climb out of the target
// nor point at a device or stream.
std::optional<QString> restoreTargetPath(const QString& name, const QString& targetDir,
                                         bool fullPath);

} // namespace admin::archive
