// companyregistry.cpp: the registry read through the system alias, directories resolved.
// Invariants: those of companyregistry.h.

#include "db/companyregistry.h"

#include "db/database.h"
#include "db/directoryresolution.h"
#include "db/engineconfig.h"

namespace db {

// Takes the alias directory and converts it to platform separators for the system database. The
// installation root is derived from the alias directory as returned. All registry records are then
// read and each Directory is resolved against that root. A resolution failure does not fail the
// registry: the record stays in the list with an empty directory.
core::Result<Registry> readRegistry(const EngineConfig& config) {
    auto systemDir = config.aliasDirectory(QString::fromUtf16(kAliasSystem));
    if (!systemDir)
        return systemDir.error();
    Registry registry;
    registry.systemDirectory = toPlatformSeparators(*systemDir);
    auto root = installationRoot(*systemDir);
    if (!root)
        return root.error();
    registry.installationRoot = *root;

    auto db = Database::openSystem(registry.systemDirectory);
    if (!db)
        return db.error();
    auto records = CompanyStore(*db).all();
    if (!records)
        return records.error();
    for (const CompanyRecord& r : *records) {
        auto dir = resolveCompanyDirectory(registry.installationRoot, r.Directory);
        registry.companies << RegisteredCompany{r, dir ? *dir : QString()};
    }
    return registry;
}

// A configuration that cannot be loaded returns its error before any registry is read.
core::Result<Registry> readRegistry() {
    auto config = EngineConfig::load();
    if (!config)
        return config.error();
    return readRegistry(*config);
}

} // namespace db
