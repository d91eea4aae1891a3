#pragma once
// velmiccompany.h: the company the department renumbering works on, registry record "AC001".
// Invariants:
//   (1) A stored Directory that is absolute and lies under the installation root is
//       rewritten in the registry to its relative form ("\DB\Comp1") before the company is
//       opened; a relative Directory (one leading backslash) is left as it is.
//   (2) An absolute Directory outside the root has no relative form: the record is left
//       unchanged and the folder is used as it stands.
//   (3) Paths are compared letter case exactly where the file system tells case apart
//       (Linux), ignoring case elsewhere, so a rewrite never points at another folder.

#include <optional>

#include <QString>

#include "core/result.h"
#include "db/companystore.h"

namespace velmic {

inline const QString kCompanyId = QStringLiteral("AC001");

struct VelmicCompany {
    db::CompanyRecord record; // as stored after the rewrite
    QString directory;        // resolved data folder
    bool rewritten = false;
};

// The relative form of `directory` under `root` (root as db::installationRoot gives it, with
// its trailing separator); nullopt when it is relative already or lies elsewhere.
std::optional<QString> relativeForm(const QString& root, const QString& directory);

// Reads the record `id` of the registry of this process's engine configuration, rewriting its
// Directory per (1). A missing record is ErrorCode::NotFound.
core::Result<VelmicCompany> prepareCompany(const QString& id = kCompanyId);

} // namespace velmic
