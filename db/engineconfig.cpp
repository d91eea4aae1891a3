// engineconfig.cpp: reads and writes the alias file of engineconfig.h.
// Invariants: those of engineconfig.h.

#include "db/engineconfig.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace db {

namespace {
// Keys inside each alias group of the INI file; the group name itself is the alias name.
const QString kPathKey = QStringLiteral("Path");
const QString kDriverKey = QStringLiteral("Driver");
} // namespace

QString EngineConfig::defaultPath() {
    // The LEDGORA_ENGINE_CONFIG environment variable, when set and non-empty, overrides the
    // per-user configuration folder.
    const QString fromEnv = qEnvironmentVariable("LEDGORA_ENGINE_CONFIG");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/ledgora/engine.ini");
}

core::Result<EngineConfig> EngineConfig::load(const QString& path) {
    EngineConfig config;
    config.m_path = path;
    // A missing file is not an error: the config starts with no aliases but keeps the path, so
    // save() creates the file there.
    if (!QFileInfo::exists(path))
        return config;
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return core::Error{core::ErrorCode::Io,
                           QStringLiteral("cannot read the engine configuration %1").arg(path)};
    // Each INI group becomes one alias in childGroups order; an absent Driver falls back to
    // kDefaultDriver, and an absent Path reads as empty, which aliasDirectory() later refuses.
    for (const QString& group : ini.childGroups()) {
        ini.beginGroup(group);
        config.m_aliases << Alias{
            group, ini.value(kPathKey).toString(),
            ini.value(kDriverKey, QString::fromUtf16(kDefaultDriver)).toString()};
        ini.endGroup();
    }
    return config;
}

qsizetype EngineConfig::indexOf(const QString& name) const {
    // The comparison ignores case and trims the sought name but not the stored one; the first
    // match wins, and -1 means none.
    for (qsizetype i = 0; i < m_aliases.size(); ++i)
        if (m_aliases[i].name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList EngineConfig::aliasNames() const {
    QStringList names;
    for (const Alias& a : m_aliases)
        names << a.name;
    return names;
}

std::optional<Alias> EngineConfig::alias(const QString& name) const {
    const qsizetype i = indexOf(name);
    if (i < 0)
        return std::nullopt;
    return m_aliases[i];
}

core::Result<QString> EngineConfig::aliasDirectory(const QString& name) const {
    const auto found = alias(name);
    if (!found)
        return core::Error{
            core::ErrorCode::NotFound,
            QStringLiteral("alias %1 is not in the engine configuration %2").arg(name, m_path)};
    const QString dir = found->path.trimmed();
    if (dir.isEmpty())
        return core::Error{core::ErrorCode::NotFound,
                           QStringLiteral("alias %1 has no directory").arg(found->name)};
    return dir;
}

core::Status EngineConfig::addAlias(const QString& name, const QString& path,
                                    const QString& driver) {
    // The stored name is trimmed, and a duplicate is found without regard to case, so "Comp1"
    // after "COMP1" is a KeyViolation; path and driver are kept as given.
    if (name.trimmed().isEmpty())
        return core::Error{core::ErrorCode::Invalid, QStringLiteral("an alias needs a name")};
    if (indexOf(name) >= 0)
        return core::Error{core::ErrorCode::KeyViolation,
                           QStringLiteral("alias %1 already exists").arg(name)};
    m_aliases << Alias{name.trimmed(), path, driver};
    return {};
}

void EngineConfig::setAlias(const QString& name, const QString& path, const QString& driver) {
    // Updates in place when the name matches, keeping the stored spelling of the name; otherwise
    // appends, so it never fails. Changes stay in memory until save().
    const qsizetype i = indexOf(name);
    if (i < 0) {
        m_aliases << Alias{name.trimmed(), path, driver};
        return;
    }
    m_aliases[i].path = path;
    m_aliases[i].driver = driver;
}

core::Status EngineConfig::deleteAlias(const QString& name) {
    const qsizetype i = indexOf(name);
    if (i < 0)
        return core::Error{core::ErrorCode::NotFound,
                           QStringLiteral("alias %1 is not in the engine configuration").arg(name)};
    m_aliases.removeAt(i);
    return {};
}

core::Status EngineConfig::save() const {
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath()))
        return core::Error{core::ErrorCode::Io,
                           QStringLiteral("cannot create the folder of %1").arg(m_path)};
    QSettings ini(m_path, QSettings::IniFormat);
    // clear() drops every group first, so aliases removed from the list also disappear from the
    // file.
    ini.clear();
    for (const Alias& a : m_aliases) {
        ini.beginGroup(a.name);
        ini.setValue(kPathKey, a.path);
        ini.setValue(kDriverKey, a.driver);
        ini.endGroup();
    }
    ini.sync();
    // The status check follows sync() because the write to disk happens there.
    if (ini.status() != QSettings::NoError)
        return core::Error{core::ErrorCode::Io,
                           QStringLiteral("cannot write the engine configuration %1").arg(m_path)};
    return {};
}

} // namespace db
