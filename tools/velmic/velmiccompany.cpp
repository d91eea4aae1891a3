// velmiccompany.cpp: the registry record of the department renumbering (see velmiccompany.h).

#include "tools/velmic/velmiccompany.h"

#include <QDir>

#include "db/companyregistry.h"
#include "db/database.h"
#include "db/directoryresolution.h"

namespace velmic {

// Example: root "/opt/app/" and directory "/opt/app/DB/Comp1" clean to base "/opt/app/" and path
// "/opt/app/DB/Comp1"; the rest "DB/Comp1" becomes "\DB\Comp1".
std::optional<QString> relativeForm(const QString& root, const QString& directory) {
    const QString stored = directory.trimmed();
    // A leading backslash marks a form that is already relative; an empty directory or root gives
    // no form.
    if (stored.isEmpty() || stored.startsWith(u'\\') || root.isEmpty())
        return std::nullopt;
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif
    const QString path = QDir::cleanPath(db::toPlatformSeparators(stored));
    const QString base = QDir::cleanPath(root) + u'/';
    // Only a path lying strictly under the root has a relative form.
    if (!path.startsWith(base, kPathCase) || path.size() == base.size())
        return std::nullopt;
    QString rest = path.mid(base.size());
    rest.replace(u'/', u'\\');
    return u'\\' + rest;
}

// The loop does not stop at a match, so if the registry held the ID twice the last record read
// would be used.
core::Result<VelmicCompany> prepareCompany(const QString& id) {
    auto registry = db::readRegistry();
    if (!registry)
        return registry.error();
    const db::RegisteredCompany* found = nullptr;
    for (const db::RegisteredCompany& c : registry->companies)
        if (c.record.ID == id)
            found = &c;
    if (!found)
        return core::Error{core::ErrorCode::NotFound,
                           QStringLiteral("公司代號 %1 不在公司登錄中").arg(id)};
    VelmicCompany company{found->record, found->directory, false};
    // The rewritten record is stored in the system database before its directory is resolved, and
    // the resolved folder replaces the one the registry gave.
    if (const auto relative = relativeForm(registry->installationRoot, found->record.Directory)) {
        auto system = db::Database::openSystem(registry->systemDirectory);
        if (!system)
            return system.error();
        company.record.Directory = *relative;
        if (auto s = db::CompanyStore(*system).change(company.record); !s)
            return s.error();
        auto resolved = db::resolveCompanyDirectory(registry->installationRoot, *relative);
        if (!resolved)
            return resolved.error();
        company.directory = *resolved;
        company.rewritten = true;
    }
    // Reached also when no rewrite happened and the registry resolved no folder.
    if (company.directory.isEmpty())
        return core::Error{core::ErrorCode::NotFound,
                           QStringLiteral("公司代號 %1 沒有資料目錄").arg(id)};
    return company;
}

} // namespace velmic
