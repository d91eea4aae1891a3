#pragma once
// desktoplinks.h: desktop links (freedesktop .desktop files) and the shell folders that
// hold them: the desktop, the programs menu and the start-up folder.
//
//   auto programs = platform::shellFolderPath(platform::ShellFolder::Programs);
//   if (programs) platform::createLink(*programs, "Ledgora",
//                                      {.name = "資料庫更新", .target = root + "/update"});
//
// Invariants:
//   (1) A link is the file "<name>.desktop" in the folder plus the subfolder; writing one
//       replaces an earlier link of that name whole (never a half-written file).
//   (2) A link names an existing target. An executable file becomes an application entry
//       whose Exec quotes every argument as the Desktop Entry Specification requires
//       (paths with blanks, quotes, '$', '\' and '%' survive); any other file becomes a link
//       entry with its file URL.
//   (3) Link names and subfolders stay inside the shell folder: a name with '/' or '\', a
//       name or subfolder part "." or "..", and an empty name are refused (Invalid).
// The installer and uninstaller (setup/) decide which links to make.

#include <QString>
#include <QStringList>

#include "core/result.h"

namespace platform {

// The folder kinds of the installer's scripts, in their order.
enum class ShellFolder { Desktop, QuickLaunch, SendTo, StartMenu, Programs, Startup };

// The folder of a kind: the desktop (XDG_DESKTOP_DIR), the programs menu and the start menu
// (the XDG applications folder), the start-up folder ($XDG_CONFIG_HOME/autostart).
// QuickLaunch and SendTo have no counterpart here: NotFound with "取得路徑失敗".
core::Result<QString> shellFolderPath(ShellFolder kind);

struct DesktopLink {
    QString name;          // the link's name: file "<name>.desktop" and its Name key
    QString target;        // the program or document the link opens
    QStringList arguments; // program arguments (application entries only)
    QString workingDir;    // Path key; empty: the target's folder
    QString icon;          // Icon key; empty: none
    QString comment;       // Comment key; empty: none
};

// The text of the link's .desktop file.
QString desktopEntryText(const DesktopLink& link);
// One Exec argument quoted per the Desktop Entry Specification (before string escaping).
QString quoteExecArgument(const QString& argument);

// The path "<folder>/<subFolder>/<name>.desktop"; subFolder may be empty and may use '\' or
// '/' between its parts. Invalid under invariant 3.
core::Result<QString> linkPath(const QString& folder, const QString& subFolder,
                               const QString& name);
// Writes the link, creating the subfolder; returns the file's path. NotFound "檔案不存在"
// for a missing target; Io when the folder or the file cannot be written.
core::Result<QString> createLink(const QString& folder, const QString& subFolder,
                                 const DesktopLink& link);
// Deletes one link; NotFound when there is none.
core::Status removeLink(const QString& folder, const QString& subFolder, const QString& name);
// Removes an empty subfolder (its links removed first); NotFound when missing, Io when it
// still holds files, Invalid for an empty subfolder (the shell folder itself is never removed).
core::Status removeLinkFolder(const QString& folder, const QString& subFolder);

} // namespace platform
