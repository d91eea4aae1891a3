#pragma once
// engineconfig.h: the engine configuration, that is the database aliases: a name, the
// directory it points to and the driver. Kept in an INI file, one group per alias:
//     [AccData]
//     Path=/home/me/ledgora/DB/Comp1
//     Driver=SQLITE
// File: $LEDGORA_ENGINE_CONFIG when set, otherwise ledgora/engine.ini under the user's
// configuration directory.
// Invariants:
//   (1) Alias names are unique without regard to letter case and are found that way; a
//       name keeps the spelling it was added with.
//   (2) Changes stay in memory until save(), which rewrites the whole file.
//   (3) A missing file reads as a configuration without aliases.
// The standard aliases of an installation: db/installation.h. Opening an alias:
// Database::openAlias (db/database.h).

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "core/result.h"

namespace db {

inline constexpr char16_t kAliasSystem[] = u"AccSysData"; // the system directory
inline constexpr char16_t kAliasData[] = u"AccData";      // the first (template) company
inline constexpr char16_t kAliasWork[] = u"AccDataTemp";  // the report work tables
inline constexpr char16_t kDefaultDriver[] = u"SQLITE";

struct Alias {
    QString name;
    QString path;
    QString driver;
};

class EngineConfig {
public:
    static QString defaultPath();
    // Reads the file (a missing file is an empty configuration); an unreadable file is
    // ErrorCode::Io.
    static core::Result<EngineConfig> load(const QString& path = defaultPath());

    const QString& path() const { return m_path; }
    QStringList aliasNames() const;
    // The alias of that name, ignoring letter case.
    std::optional<Alias> alias(const QString& name) const;
    // The alias's directory, trimmed; ErrorCode::NotFound when the alias is missing or
    // its directory is empty.
    core::Result<QString> aliasDirectory(const QString& name) const;
    // Adds an alias; an existing name (any case) is ErrorCode::KeyViolation.
    core::Status addAlias(const QString& name, const QString& path,
                          const QString& driver = QString::fromUtf16(kDefaultDriver));
    // Adds the alias or points the existing one (any case) at `path`.
    void setAlias(const QString& name, const QString& path,
                  const QString& driver = QString::fromUtf16(kDefaultDriver));
    // Removes an alias; a missing one is ErrorCode::NotFound.
    core::Status deleteAlias(const QString& name);
    // Writes the file, creating its directory; failure is ErrorCode::Io.
    core::Status save() const;

private:
    qsizetype indexOf(const QString& name) const;

    QString m_path;
    QList<Alias> m_aliases;
};

} // namespace db
