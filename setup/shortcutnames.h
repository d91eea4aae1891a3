#pragma once
// shortcutnames.h: the folder codes, link names and subfolders of the scripts' shortcut lines,
// shared by the installer and the uninstaller.
//   F quick launch, D desktop, S start menu, P programs menu, T start-up folder; a longer
//   code counts by its first letter.

#include <optional>

#include <QString>

#include "platform/desktoplinks.h"

namespace setup {

std::optional<platform::ShellFolder> shellFolderFromCode(const QString& code);
// Trimmed, with a final ".lnk" (any case) dropped when the name is longer than four characters.
QString linkName(const QString& name);
// Trimmed, without leading and trailing separators.
QString linkSubFolder(const QString& subFolder);

} // namespace setup
