// externallink.cpp: finding the external alias and connecting to it on demand.
// Invariants: those of externallink.h.

#include "shell/externallink.h"

#include "db/database.h"
#include "db/engineconfig.h"

namespace shell {

// Tries the first alias name, then the second, and returns the alias's name as the configuration
// gives it for the first one found; with neither, the result is nullopt and the link stays
// unconfigured.
std::optional<QString> externalAlias(const db::EngineConfig& config) {
    for (const char16_t* name : {kAliasExternal, kAliasExternalSecond}) // (1)
        if (auto alias = config.alias(QString::fromUtf16(name)))
            return alias->name;
    return std::nullopt;
}

ExternalLink::ExternalLink(std::optional<QString> alias) : m_alias(std::move(alias)) {}
ExternalLink::~ExternalLink() = default;
ExternalLink::ExternalLink(ExternalLink&&) noexcept = default;
ExternalLink& ExternalLink::operator=(ExternalLink&&) noexcept = default;

// A configuration that cannot be loaded gives a link without an alias, not an error.
ExternalLink ExternalLink::fromEngineConfig() {
    auto config = db::EngineConfig::load();
    return ExternalLink(config ? externalAlias(*config) : std::nullopt);
}

// The first call with an alias opens the connection and keeps it; later calls reuse it until
// disconnect(). A failed open leaves m_db empty, so the next call tries again.
core::Result<db::Database*> ExternalLink::connection() {
    if (!m_alias)
        return static_cast<db::Database*>(nullptr); // (2)
    if (!m_db) {
        auto opened = db::Database::openAlias(*m_alias);
        if (!opened)
            return opened.error(); // (3)
        m_db = std::make_unique<db::Database>(std::move(*opened));
    }
    return m_db.get();
}

void ExternalLink::disconnect() {
    m_db.reset();
}

} // namespace shell
