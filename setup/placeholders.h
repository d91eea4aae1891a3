#pragma once
// placeholders.h: "[I]" and "[S]" in script values, and where script paths may lead.
// A value that begins with "[I]" (exactly, upper case) is the installation folder followed by
// the rest; "[S]" the system's programs folder followed by the rest; any other value is
// taken as it stands ("[i]" included).
// Invariants:
//   (1) Backslashes in a path value are folder separators, as in the scripts' own notation.
//   (2) A "[I]" value stays inside the installation folder: one that leaves it after its
//       "." and ".." parts are resolved is refused.
//   (3) The installation folder is held without a trailing separator (the root "/" aside).

#include <optional>

#include <QString>

namespace setup {

// The system's programs folder that "[S]" stands for.
QString systemFolder();
// Backslashes as '/' (invariant 1).
QString scriptPath(const QString& value);
// A folder without its trailing separators ("/" stays "/").
QString withoutTrailingSeparator(const QString& folder);
// True when `path` is `folder` or lies below it, after both are cleaned.
bool isInsideFolder(const QString& path, const QString& folder);

class Placeholders {
public:
    explicit Placeholders(const QString& installDir = {},
                          const QString& systemDir = systemFolder());

    const QString& installDir() const { return m_installDir; }
    // The value expanded; nullopt for a "[I]" value that leaves the folder (invariant 2).
    std::optional<QString> expand(const QString& value) const;

private:
    QString m_installDir;
    QString m_systemDir;
};

} // namespace setup
