#pragma once
// folderremoval.h: deleting a folder tree, every deletion logged: "刪除檔案 " / "刪除檔案失敗 "
// for files, "刪除資料夾 " / "刪除資料夾失敗 " for inner folders, "刪資料夾 " / "刪資料夾失敗 "
// for the folder itself, each followed by the path; a folder that can't be listed logs
// "尋找檔案失敗 [" and the folder.
// Invariants:
//   (1) Depth first: a folder is removed after everything in it.
//   (2) A symbolic link is removed as a link; what it points to is never touched.
//   (3) A failure is logged and the walk goes on; the result tells whether the folder is gone.
//   (4) A kept folder, and everything in it, is never touched.

#include <QString>
#include <QStringList>

namespace setup {

class InstallLog;

// Removes `folder` with everything in it, except the folders of `kept` (paths as the walk
// finds them: the folder's path joined with the names below it): each is left whole, with
// the folders that lead to it, and logged "保留資料夾 " + path. True when everything else
// is gone.
bool removeFolderTree(const QString& folder, InstallLog& log, const QStringList& kept = {});
// False for a folder that must never be removed as an installation: the root, the home
// folder and its ancestors.
bool isRemovableInstallation(const QString& folder);

} // namespace setup
