// desktoplinks.cpp: writes and removes .desktop files in the XDG shell folders.
// Invariants (numbers as in desktoplinks.h):
//   (1) Files are written through QSaveFile, so a failed write leaves the old link.
//   (2) Exec is built in two layers, in the Specification's order: each argument is quoted
//       (reserved characters force quotes; '"', '`', '$' and '\' get a backslash; '%'
//       doubles), then the whole value gets the string escapes ('\' doubles, so a literal
//       backslash inside quotes ends up as four).
//   (3) checkPart() guards every name and subfolder part before any path is joined.
// Links are marked executable: desktops refuse to launch untrusted desktop-folder entries.

#include "platform/desktoplinks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace platform {
namespace {

const QString kSuffix = QStringLiteral(".desktop");

core::Error invalid(const QString& detail) {
    return core::makeError(core::ErrorCode::Invalid, detail);
}

// Both separators are refused because subFolderPath splits on either one. Refusing "." and ".."
// keeps every joined path below the shell folder.
core::Status checkPart(const QString& part, const QString& what) {
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") ||
        part.contains(QLatin1Char('/')) || part.contains(QLatin1Char('\\')))
        return invalid(QStringLiteral("無效的%1「%2」").arg(what, part));
    return {};
}

// Empty parts are skipped, so leading, trailing and doubled separators are harmless. For example,
// folder "/home/u/Desktop" with "Ledgora\\Tools" gives "/home/u/Desktop/Ledgora/Tools". An empty
// subFolder yields the cleaned folder itself.
core::Result<QString> subFolderPath(const QString& folder, const QString& subFolder) {
    QString path = folder;
    for (const QString& part :
         subFolder.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts)) {
        if (auto ok = checkPart(part, QStringLiteral("捷徑資料夾")); !ok)
            return ok.error();
        path += QLatin1Char('/') + part;
    }
    return QDir::cleanPath(path);
}

// String escapes of a Desktop Entry value.
QString escapeValue(const QString& value) {
    // Each backslash is doubled as it is met, so no escape is applied twice. Only a leading blank
    // becomes \s; blanks further in stay literal.
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c == QLatin1Char(' ') && i == 0)
            out += QLatin1String("\\s");
        else
            out += c;
    }
    return out;
}

QString entryLine(const char* key, const QString& value) {
    return QLatin1String(key) + QLatin1Char('=') + escapeValue(value) + QLatin1Char('\n');
}

// Only an existing regular file with execute permission becomes an Application entry. A document
// or a non-executable script becomes a Link entry.
bool isProgram(const QString& target) {
    const QFileInfo info(target);
    return info.isFile() && info.isExecutable();
}

} // namespace

// StartMenu and Programs share the applications folder. QuickLaunch and SendTo leave the path
// empty, as does an unavailable standard location, and both end in NotFound.
core::Result<QString> shellFolderPath(ShellFolder kind) {
    QString path;
    switch (kind) {
    case ShellFolder::Desktop:
        path = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        break;
    case ShellFolder::StartMenu:
    case ShellFolder::Programs:
        path = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        break;
    case ShellFolder::Startup:
#ifdef Q_OS_WIN
        path = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation) +
               QStringLiteral("/Startup");
#else
        path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/autostart");
#endif
        break;
    case ShellFolder::QuickLaunch:
    case ShellFolder::SendTo:
        break;
    }
    if (path.isEmpty())
        return core::makeError(core::ErrorCode::NotFound, QStringLiteral("取得路徑失敗"));
    return path;
}

// '%' is doubled even in an unquoted argument, because Exec field codes begin with '%'. Whether
// quotes are needed is judged on the original text. "50%" gives 50%% unquoted, "my file" gives "my
// file" in quotes, "a$b" gives "a\$b", and an empty argument gives "".
QString quoteExecArgument(const QString& argument) {
    static const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString body = argument;
    body.replace(QLatin1Char('%'), QLatin1String("%%"));
    bool needsQuotes = argument.isEmpty();
    for (const QChar c : argument)
        needsQuotes = needsQuotes || kReserved.contains(c);
    if (!needsQuotes)
        return body;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : body) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

QString desktopEntryText(const DesktopLink& link) {
    const QFileInfo target(link.target);
    QString text = QStringLiteral("[Desktop Entry]\nVersion=1.0\n");
    if (isProgram(link.target)) {
        // The target's absolute path leads the Exec line, so launching depends neither on PATH nor
        // on the launcher's working folder.
        QStringList exec{quoteExecArgument(target.absoluteFilePath())};
        for (const QString& argument : link.arguments)
            exec << quoteExecArgument(argument);
        text += QStringLiteral("Type=Application\n");
        text += entryLine("Name", link.name);
        // This is the second layer: entryLine escapes the joined line. An argument a\b c is quoted
        // as "a\\b c" and written as Exec="a\\\\b c".
        text += entryLine("Exec", exec.join(QLatin1Char(' ')));
    } else {
        text += QStringLiteral("Type=Link\n");
        text += entryLine("Name", link.name);
        // FullyEncoded percent-encodes blanks and non-ASCII, so a blank in the path becomes %20
        // and the URL needs no Exec-style quoting.
        text += entryLine(
            "URL", QUrl::fromLocalFile(target.absoluteFilePath()).toString(QUrl::FullyEncoded));
    }
    text += entryLine("Path", link.workingDir.isEmpty() ? target.absolutePath() : link.workingDir);
    if (!link.icon.isEmpty())
        text += entryLine("Icon", link.icon);
    if (!link.comment.isEmpty())
        text += entryLine("Comment", link.comment);
    return text;
}

core::Result<QString> linkPath(const QString& folder, const QString& subFolder,
                               const QString& name) {
    // The name is checked before the subfolder, so a bad name is reported even when the subfolder
    // is also bad.
    if (auto ok = checkPart(name, QStringLiteral("捷徑名稱")); !ok)
        return ok.error();
    const auto dir = subFolderPath(folder, subFolder);
    if (!dir)
        return dir.error();
    return *dir + QLatin1Char('/') + name + kSuffix;
}

core::Result<QString> createLink(const QString& folder, const QString& subFolder,
                                 const DesktopLink& link) {
    const auto path = linkPath(folder, subFolder, link.name);
    if (!path)
        return path.error();
    // Checked after the path is validated and before any folder is created. A directory as target
    // is also NotFound.
    if (!QFileInfo(link.target).isFile())
        return core::makeError(core::ErrorCode::NotFound,
                               QStringLiteral("檔案不存在: %1").arg(link.target));
    const QString dir = QFileInfo(*path).absolutePath();
    // mkpath creates every missing level and also succeeds when the folder already exists.
    if (!QDir().mkpath(dir))
        return core::makeError(core::ErrorCode::Io,
                               QStringLiteral("建立捷徑資料夾失敗: %1").arg(dir));
    QSaveFile file(*path);
    // QSaveFile writes to a temporary file, and commit() replaces the old link with it. Any
    // failure before commit leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(desktopEntryText(link).toUtf8()) < 0 ||
        !file.commit())
        return core::makeError(
            core::ErrorCode::Io,
            QStringLiteral("建立時失敗: %1 (%2)").arg(*path, file.errorString()));
    // Owner read-write-execute, group and others read-execute. This is set after commit because
    // commit puts a new file in place.
    QFile::setPermissions(*path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                     QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                     QFile::ExeOther);
    return *path;
}

core::Status removeLink(const QString& folder, const QString& subFolder, const QString& name) {
    const auto path = linkPath(folder, subFolder, name);
    if (!path)
        return path.error();
    // Tested first so that a missing link reports NotFound instead of Io from remove().
    if (!QFileInfo::exists(*path))
        return core::makeError(core::ErrorCode::NotFound,
                               QStringLiteral("找不到捷徑 %1").arg(*path));
    if (!QFile::remove(*path))
        return core::makeError(core::ErrorCode::Io, QStringLiteral("無法刪除捷徑 %1").arg(*path));
    return {};
}

core::Status removeLinkFolder(const QString& folder, const QString& subFolder) {
    const auto dir = subFolderPath(folder, subFolder);
    if (!dir)
        return dir.error();
    // A subFolder that is empty or only separators, such as "/", has no parts and resolves to the
    // shell folder itself, which is refused.
    if (*dir == QDir::cleanPath(folder))
        return invalid(QStringLiteral("不可移除捷徑所在的系統資料夾 %1").arg(folder));
    if (!QFileInfo(*dir).isDir())
        return core::makeError(core::ErrorCode::NotFound,
                               QStringLiteral("找不到捷徑資料夾 %1").arg(*dir));
    // rmdir removes only an empty folder, so links still inside it make this fail with Io.
    if (!QDir().rmdir(*dir))
        return core::makeError(core::ErrorCode::Io,
                               QStringLiteral("無法移除捷徑資料夾 %1").arg(*dir));
    return {};
}

} // namespace platform
