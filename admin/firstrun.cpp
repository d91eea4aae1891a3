// firstrun.cpp: the steps of the first-run window (contract in firstrun.h).

#include "admin/firstrun.h"

#include <QDir>
#include <QStandardPaths>

#include "db/companyregistry.h"
#include "db/engineconfig.h"
#include "db/installation.h"
#include "db/installationcheck.h"
#include "db/newcompany.h"

namespace admin {

namespace {

// The engine configuration of an installation whose registry reads: the one there is (2),
// else a new installation laid down at `dir`.
core::Result<db::EngineConfig> reachableInstallation(const QString& dir, QDate today) {
    // Loads the engine configuration and accepts it only when its registry also reads, so a
    // configuration whose registry is missing or damaged falls through to laying down a new
    // installation at dir. After a successful creation the configuration is loaded again, and that
    // load's own result, success or error, is what the caller gets.
    auto config = db::EngineConfig::load();
    if (config && db::readRegistry(*config))
        return config;
    // Only the failure of createInstallation is looked at here; its value is dropped, since the
    // configuration is read back by load().
    if (auto made = db::createInstallation(dir, {}, today); !made)
        return made.error();
    return db::EngineConfig::load();
}

} // namespace

// A usable installation breaks out of the switch and gets an empty string, the only state without
// a sentence.
QString firstRunReason(const db::InstallationCheck& check) {
    switch (check.state) {
    case db::InstallationState::NoConfiguration:
        return QStringLiteral("這台電腦尚未設定帳務資料的存放位置。");
    case db::InstallationState::NoRegistry:
        return QStringLiteral("無法讀取公司登錄資料（系統資料目錄不存在或已損壞）。");
    case db::InstallationState::NoCompany:
        return QStringLiteral("登錄的公司找不到它的帳務資料。");
    case db::InstallationState::Usable:
        break;
    }
    return {};
}

QString defaultInstallationDir() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("ledgora/demo"));
}

// The value of a successful creation is discarded, so the caller sees only success or the
// creation's error.
core::Status createDemoInstallation(const QString& dir, QDate today) {
    auto made = db::createInstallation(dir, {}, today);
    if (!made)
        return made.error();
    return {};
}

core::Result<QString> createOwnCompany(const db::NewCompany& company, const QString& dir,
                                       QDate today) {
    // The order matters: checking after reachableInstallation could leave a freshly laid-down
    // installation behind for a company that is then refused.
    if (auto s = db::checkNewCompanyValues(company); !s) // before an installation is made
        return s.error();
    auto config = reachableInstallation(dir, today);
    if (!config)
        return config.error();
    return db::addCompany(*config, company, today);
}

// The same lookup-or-create as the company paths use, so an installation the configuration already
// reaches is preferred over a new one at dir.
core::Result<db::EngineConfig> installationFor(const QString& dir, QDate today) {
    return reachableInstallation(dir, today);
}

core::Status openInstallation(const QString& dir) {
    return db::useInstallation(dir);
}

core::Result<QString> connectServerCompany(const QString& id, const QString& name,
                                           const QString& address, const QString& dir,
                                           QDate today) {
    // Checked before reachableInstallation for the same reason as a new company: refused values
    // must not leave a new installation behind.
    if (auto s = db::checkServerCompanyValues(id, name, address); !s) // (1)
        return s.error();
    auto config = reachableInstallation(dir, today);
    if (!config)
        return config.error();
    return db::registerServerCompany(*config, id, name, address, today);
}

} // namespace admin
