// installationcheck.cpp: the checks of installationcheck.h, in the order sign-in meets them.

#include "db/installationcheck.h"

#include <QDir>
#include <QFileInfo>

#include "db/companyregistry.h"
#include "db/database.h"
#include "db/engineconfig.h"
#include "db/serveraddress.h"

namespace db {

namespace {

// An empty directory has no data. A server address counts as having data without being contacted.
// A folder needs its company.db.
bool hasData(const RegisteredCompany& company) {
    const QString dir = company.directory.trimmed();
    if (dir.isEmpty())
        return false;
    if (isServerAddress(dir))
        return true;
    return QFileInfo::exists(QDir(dir).filePath(fileNameOf(TableScope::Company)));
}

} // namespace

// Runs the checks in order: alias, registry, then companies. The first company with data returns
// the default check, which is Usable.
InstallationCheck checkInstallation(const EngineConfig& config) {
    const QString systemAlias = QString::fromUtf16(kAliasSystem);
    if (!config.alias(systemAlias))
        return {InstallationState::NoConfiguration,
                QStringLiteral("%1 is not in the engine configuration %2")
                    .arg(systemAlias, config.path())};
    auto registry = readRegistry(config);
    if (!registry)
        return {InstallationState::NoRegistry, registry.error().detail};
    for (const RegisteredCompany& c : registry->companies)
        if (hasData(c))
            return {};
    // The detail says the registry is empty, or else names the first company's directory as an
    // example.
    return {InstallationState::NoCompany,
            registry->companies.isEmpty()
                ? QStringLiteral("the registry in %1 has no company").arg(registry->systemDirectory)
                : QStringLiteral("no registered company has its data (%1)")
                      .arg(registry->companies.front().directory)};
}

InstallationCheck checkInstallation() {
    auto config = EngineConfig::load();
    // A configuration that cannot be loaded reports NoConfiguration with the load error's detail.
    if (!config)
        return {InstallationState::NoConfiguration, config.error().detail};
    return checkInstallation(*config);
}

} // namespace db
