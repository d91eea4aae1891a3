// outputtarget.cpp: the output-target rule (contract in outputtarget.h).
// Invariants:
//   (1) Identity is (device, inode), taken with lstat for the target itself (its own link is
//       never followed) and with stat for the folders above it (their links are followed).
//   (2) A target that does not exist yet is judged by its nearest existing folder.
//   (3) The files of the protected folders are listed only when the target is an existing
//       file with more than one name: a file with one name is the protected file only when it
//       lies in a protected folder, which the folder check already refuses.

#include "db/outputtarget.h"

#include <optional>
#include <set>
#include <utility>

#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "db/companyregistry.h"
#include "db/engineconfig.h"
#include "db/serveraddress.h"

namespace db {
namespace {

using Identity = std::pair<dev_t, ino_t>;

std::optional<struct stat> statOf(const QString& path, bool followLink) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    const int rc = followLink ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st);
    if (rc != 0)
        return std::nullopt;
    return st;
}

Identity identityOf(const struct stat& st) {
    return {st.st_dev, st.st_ino};
}

QString refusal(const QString& path, const QString& why) {
    return QStringLiteral("輸出檔「%1」%2，不可寫入，請另選目錄或檔名")
        .arg(QDir::toNativeSeparators(path), why);
}

std::set<Identity> folderIdentities(const ProtectedPlaces& places) {
    std::set<Identity> ids;
    for (const QString& folder : places.folders)
        if (const auto st = statOf(folder, true); st && S_ISDIR(st->st_mode))
            ids.insert(identityOf(*st));
    return ids;
}

// The protected single files and, when `withFolderFiles`, every file below the protected
// folders (invariant 3).
std::set<Identity> fileIdentities(const ProtectedPlaces& places, bool withFolderFiles) {
    std::set<Identity> ids;
    for (const QString& file : places.files)
        if (const auto st = statOf(file, true))
            ids.insert(identityOf(*st));
    for (const QString& folder : withFolderFiles ? places.folders : QStringList()) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            if (const auto st = statOf(it.next(), true))
                ids.insert(identityOf(*st));
    }
    return ids;
}

// Whether `folder` or one of the folders above it is protected.
bool inProtectedFolder(QString folder, const std::set<Identity>& protectedFolders) {
    for (;;) {
        if (const auto st = statOf(folder, true); st && protectedFolders.count(identityOf(*st)))
            return true;
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        const QString up = QFileInfo(canonical.isEmpty() ? folder : canonical).absolutePath();
        if (up == folder || up.isEmpty() || QFileInfo(folder).isRoot())
            return false;
        folder = up;
    }
}

void addFolder(ProtectedPlaces& places, const QString& folder) {
    if (!folder.trimmed().isEmpty() && !isServerAddress(folder))
        places.folders << folder.trimmed();
}

} // namespace

ProtectedPlaces protectedPlaces(const EngineConfig& config) {
    ProtectedPlaces places;
    places.files << config.path();
    for (const QString& alias : config.aliasNames())
        if (const auto dir = config.aliasDirectory(alias))
            addFolder(places, *dir);
    if (const auto registry = readRegistry(config)) {
        addFolder(places, registry->systemDirectory);
        for (const RegisteredCompany& company : registry->companies)
            addFolder(places, company.directory);
    }
    return places;
}

ProtectedPlaces protectedPlaces() {
    if (const auto config = EngineConfig::load())
        return protectedPlaces(*config);
    return ProtectedPlaces{{}, {EngineConfig::defaultPath()}};
}

core::Status checkOutputTarget(const QString& path, const ProtectedPlaces& places) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const auto target = statOf(absolute, false);
    if (target && S_ISLNK(target->st_mode))
        return core::makeError(core::ErrorCode::Invalid,
                               refusal(path, QStringLiteral("是符號連結")));
    // The nearest existing folder holding the target (invariant 2).
    QString folder = QFileInfo(absolute).absolutePath();
    while (!QFileInfo::exists(folder) && !QFileInfo(folder).isRoot())
        folder = QFileInfo(folder).absolutePath();
    const std::set<Identity> folders = folderIdentities(places);
    const bool targetIsFolder = target && S_ISDIR(target->st_mode);
    if (inProtectedFolder(targetIsFolder ? absolute : folder, folders))
        return core::makeError(core::ErrorCode::Invalid,
                               refusal(path, QStringLiteral("位於公司或系統的資料目錄")));
    if (target && fileIdentities(places, target->st_nlink > 1).count(identityOf(*target)))
        return core::makeError(core::ErrorCode::Invalid,
                               refusal(path, QStringLiteral("是公司或系統的資料檔案")));
    return {};
}

core::Status checkOutputTarget(const QString& path) {
    return checkOutputTarget(path, protectedPlaces());
}

} // namespace db
