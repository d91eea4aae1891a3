#pragma once
// directoryresolution.h: where the installation and each company's data directory are.
// Rules (stored paths are written with backslashes, as in "\DB\Comp1" or "C:\LEDG\SysData"):
//   (1) Stored backslashes map to the platform's separator; on Linux "C:\LEDG\SysData" is the
//       path "C:/LEDG/SysData".
//   (2) The installation root is the parent of the system directory (the AccSysData alias's
//       directory, trimmed), taken after dropping one trailing separator, and ends with a
//       separator: C:\LEDG\SysData and C:\LEDG\SysData\ both give C:/LEDG/.
//       An empty system directory is ErrorCode::NotFound.
//   (3) A registry `Directory` (trimmed) that begins with one backslash is relative to the
//       root: \DB\Comp1 gives <root>DB/Comp1. Anything else is an absolute path used
//       unchanged apart from rule (1). A network path (\\server\share) is absolute too: it
//       points anywhere, like a drive path. An empty Directory is ErrorCode::NotFound (the
//       company cannot be offered).
//   (4) A server address (postgresql://..., db/serveraddress.h) is used unchanged.
// Callers: company selection and the maintenance tools through db/companyregistry.h.

#include <QString>

#include "core/result.h"

namespace db {

QString toPlatformSeparators(QString path);
core::Result<QString> installationRoot(const QString& systemDirectory);
core::Result<QString> resolveCompanyDirectory(const QString& installationRoot,
                                              const QString& directory);

} // namespace db
