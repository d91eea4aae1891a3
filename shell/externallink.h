#pragma once
// externallink.h: the optional connection to an external purchase and sales database, which
// voucher deletion and voiding, account deletion and data deletion use to clear references
// to what they removed.
// Invariants:
//   (1) The link exists only when the engine configuration knows the alias `Tavro`, or else
//       `Korvasqldat` (names compared ignoring letter case); `Tavro` wins when both exist.
//   (2) The connection is made on first use and kept; without an alias nothing is connected
//       and connection() gives nullptr, so callers send nothing.
//   (3) A configured alias that cannot be opened is an Error of connection() (the caller's
//       operation fails with the engine's text); the next call tries again.
// Aliases: db/engineconfig.h. The statements sent are the callers' (their stores).

#include <memory>
#include <optional>

#include <QString>

#include "core/result.h"

namespace db {
class Database;
class EngineConfig;
} // namespace db

namespace shell {

inline constexpr char16_t kAliasExternal[] = u"Tavro";
inline constexpr char16_t kAliasExternalSecond[] = u"Korvasqldat";

// The alias of the external database in `config` with its configured spelling, if any.
std::optional<QString> externalAlias(const db::EngineConfig& config);

class ExternalLink {
public:
    explicit ExternalLink(std::optional<QString> alias = std::nullopt);
    ~ExternalLink();
    ExternalLink(ExternalLink&&) noexcept;
    ExternalLink& operator=(ExternalLink&&) noexcept;

    // The link of this process's engine configuration (none when it cannot be read).
    static ExternalLink fromEngineConfig();

    bool isConfigured() const { return m_alias.has_value(); }
    const std::optional<QString>& alias() const { return m_alias; }
    // The open connection; nullptr when no alias is configured.
    core::Result<db::Database*> connection();
    void disconnect();

private:
    std::optional<QString> m_alias;
    std::unique_ptr<db::Database> m_db;
};

} // namespace shell
