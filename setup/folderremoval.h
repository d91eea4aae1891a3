#pragma once
// folderremoval.h: deleting a folder tree, every deletion logged: "刪除檔案 " / "刪除檔案失敗 "
// for files, "刪除資料夾 " / "刪除資料夾失敗 " for inner folders, "刪資料夾 " / "刪資料夾失敗 "
// for the folder itself, each followed by the path; a folder that can't be listed logs
// "尋找檔案失敗 [" and the folder.
// Invariants:
//   (1) Depth first: a folder is removed after everything in it.
//   (2) A symbolic link is removed as a link; what it points to is never touched.
//   (3) A failure is logged and the walk goes on; the result tells whether the folder is gone.

#include <QString>

namespace setup {

class InstallLog;

bool removeFolderTree(const QString& folder, InstallLog& log);
// False for a folder that must never be removed as an installation: the root, the home
// folder and its ancestors.
bool isRemovableInstallation(const QString& folder);

} // namespace setup
