// importedcompany.cpp: opening a just imported company with its settings.

#include "import/importedcompany.h"

#include "db/companyregistry.h"
#include "db/engineconfig.h"
#include "shell/settingsstore.h"

namespace paradox {

// The registry is read again on each call. The first company whose ID matches, after trimming and
// ignoring case, is opened.
core::Result<ImportedCompany> ImportedCompany::open(const db::EngineConfig& config,
                                                    const QString& id, QDate today) {
    auto registry = db::readRegistry(config);
    if (!registry)
        return registry.error();
    for (const db::RegisteredCompany& c : registry->companies) {
        if (c.record.ID.trimmed().compare(id.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        auto db = db::Database::openCompany(c.directory);
        if (!db)
            return db.error();
        auto settings = shell::readCompanySettings(*db);
        if (!settings)
            return settings.error();
        auto session = std::make_unique<shell::SessionContext>();
        // The clock is fixed to the given day, and resetWorkDate runs after the clock, settings
        // and company fields are filled in.
        session->clock.fix(today);
        session->settings = *settings;
        session->CurrentCompanyId = c.record.ID.trimmed();
        session->CurrentCompanyName = c.record.Name.trimmed();
        session->CurrentCompanyDir = c.directory;
        session->resetWorkDate();
        return ImportedCompany(std::move(*db), std::move(session));
    }
    // This is reached when no registered company matches.
    return core::Error{core::ErrorCode::NotFound, QStringLiteral("沒有登錄公司 %1").arg(id)};
}

} // namespace paradox
