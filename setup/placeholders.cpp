// placeholders.cpp: placeholder expansion and the containment rule of script paths.

#include "setup/placeholders.h"

#include <QDir>

namespace setup {

QString systemFolder() {
    return QStringLiteral("/usr/bin");
}

QString scriptPath(const QString& value) {
    QString path = value;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

QString withoutTrailingSeparator(const QString& folder) {
    QString out = scriptPath(folder);
    while (out.size() > 1 && out.endsWith(QLatin1Char('/')))
        out.chop(1);
    return out;
}

bool isInsideFolder(const QString& path, const QString& folder) {
    const QString p = QDir::cleanPath(scriptPath(path));
    const QString f = QDir::cleanPath(scriptPath(folder));
    if (f.isEmpty() || p.isEmpty())
        return false;
    if (p == f)
        return true;
    return p.startsWith(f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/'));
}

Placeholders::Placeholders(const QString& installDir, const QString& systemDir)
    : m_installDir(withoutTrailingSeparator(installDir)),
      m_systemDir(withoutTrailingSeparator(systemDir)) {}

std::optional<QString> Placeholders::expand(const QString& value) const {
    if (value.startsWith(QLatin1String("[I]"))) {
        const QString path = scriptPath(m_installDir + value.mid(3));
        if (!isInsideFolder(path, m_installDir))
            return std::nullopt;
        return path;
    }
    if (value.startsWith(QLatin1String("[S]")))
        return scriptPath(m_systemDir + value.mid(3));
    return scriptPath(value);
}

} // namespace setup
