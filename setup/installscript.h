#pragma once
// installscript.h: the INFO script of the installer and of the uninstaller.
// The first character of a kept line is its kind, in upper case; the rest, trimmed, is its
// value. T (title), U (uninstall entry) and P (default folder) keep their last value; A
// (alias), E (other action), R (registry) and C (shortcut) lines are appended in order.
// Invariants:
//   (1) A line of a kind the program does not take, a lower-case letter included, logs
//       "無效參數" and ends the parsing: the script is invalid.
//   (2) A script whose title is empty after parsing is invalid.
//   (3) A script that can't be read logs "載入參數失敗: " and the reason.

#include <QString>
#include <QStringList>

namespace setup {

class InstallLog;
class PayloadSource;

// The kinds each program takes.
inline constexpr char kInstallerKinds[] = "TUPAERC";
inline constexpr char kUninstallerKinds[] = "TUARC";

struct InstallScript {
    QString title;
    QString uninstall;     // U value
    QString defaultFolder; // P value as written
    QStringList aliases;   // A values
    QStringList actions;   // E values
    QStringList registry;  // R values
    QStringList shortcuts; // C values
    bool valid = false;
};

// Parses kept lines (scripttext.h).
InstallScript parseInstallScript(const QStringList& lines, const char* kinds, InstallLog& log);
// Reads the script resource "info" of `payload` and parses it.
InstallScript loadInstallScript(const PayloadSource& payload, const char* kinds, InstallLog& log);

} // namespace setup
