// shortcutnames.cpp: folder codes and the tidying of link names and subfolders.

#include "setup/shortcutnames.h"

#include "setup/scripttext.h"

namespace setup {

std::optional<platform::ShellFolder> shellFolderFromCode(const QString& code) {
    using platform::ShellFolder;
    if (code.isEmpty())
        return std::nullopt;
    switch (code.at(0).unicode()) {
    case u'S':
        return ShellFolder::StartMenu;
    case u'D':
        return ShellFolder::Desktop;
    case u'F':
        return ShellFolder::QuickLaunch;
    case u'P':
        return ShellFolder::Programs;
    case u'T':
        return ShellFolder::Startup;
    default:
        return std::nullopt;
    }
}

QString linkName(const QString& name) {
    QString out = trimScript(name);
    if (out.size() > 4 && out.endsWith(QLatin1String(".lnk"), Qt::CaseInsensitive))
        out.chop(4);
    return out;
}

QString linkSubFolder(const QString& subFolder) {
    QString out = trimScript(subFolder);
    auto separator = [](QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); };
    while (!out.isEmpty() && separator(out.front()))
        out.remove(0, 1);
    while (!out.isEmpty() && separator(out.back()))
        out.chop(1);
    return out;
}

} // namespace setup
