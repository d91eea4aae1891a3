#pragma once
// companyregistry.h: the registered companies with their resolved data directories, as
// company selection, ledgora-cli and the maintenance tools see them.
// Invariants:
//   (1) The system directory is the AccSysData alias's directory; a missing alias or
//       directory is ErrorCode::NotFound (company selection shows its own message before
//       the detail).
//   (2) Each record's directory is resolved by db/directoryresolution.h; a record whose
//       Directory is empty keeps an empty `directory` (it cannot be offered).
//   (3) Records come in ID order.
// Record statements: db/companystore.h.

#include <QList>
#include <QString>

#include "core/result.h"
#include "db/companystore.h"

namespace db {

class EngineConfig;

struct RegisteredCompany {
    CompanyRecord record;
    QString directory; // resolved; empty when the record has no Directory
};

struct Registry {
    QString systemDirectory;
    QString installationRoot;
    QList<RegisteredCompany> companies;
};

// Reads the registry through the AccSysData alias of `config`.
core::Result<Registry> readRegistry(const EngineConfig& config);
// The same through the engine configuration file of this process.
core::Result<Registry> readRegistry();

} // namespace db
