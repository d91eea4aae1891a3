#pragma once
// paradoxregistry.h: the company registry of a desktop installation, `Company.DB` in its
// system directory, read to import every company it lists.
// Invariants:
//   (1) The file is found without regard to case; a record without ID is skipped.
//   (2) Directory resolution: a Directory beginning with a backslash lies under the
//       installation root (the system directory's parent); any other is taken as it is.
//       Backslashes become slashes and each part of the path is matched without regard to
//       case, so \DB\Comp1 finds db/comp1 on a case-sensitive file system.

#include <QList>
#include <QString>

#include "core/result.h"

namespace paradox {

struct ParadoxCompany {
    QString id, name;
    QString directory; // resolved (2)
};

core::Result<QList<ParadoxCompany>> readParadoxRegistry(const QString& systemDir);

// (2) for one Directory text.
QString resolveParadoxDirectory(const QString& systemDir, const QString& directory);

} // namespace paradox
