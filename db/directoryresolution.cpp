// directoryresolution.cpp: the installation root and company directory rules.
// Invariants: those of directoryresolution.h.

#include "db/directoryresolution.h"

#include <QDir>

#include "db/serveraddress.h"

namespace db {

// Backslashes become '/' first, so toNativeSeparators yields '\' on Windows and '/' elsewhere.
QString toPlatformSeparators(QString path) {
    path.replace(u'\\', u'/');
    return QDir::toNativeSeparators(path);
}

core::Result<QString> installationRoot(const QString& systemDirectory) {
    // fromNativeSeparators alone converts backslashes only on Windows; the replace covers every
    // platform.
    QString dir = QDir::fromNativeSeparators(systemDirectory.trimmed()).replace(u'\\', u'/');
    if (dir.isEmpty())
        return core::Error{core::ErrorCode::NotFound,
                           QStringLiteral("the system directory is not set")};
    if (dir.endsWith(u'/'))
        dir.chop(1);
    // C:/LEDG/SysData gives cut 7 and root C:/LEDG/; a path without '/' gives cut -1 and an empty
    // root.
    const qsizetype cut = dir.lastIndexOf(u'/');
    return toPlatformSeparators(dir.left(cut + 1));
}

core::Result<QString> resolveCompanyDirectory(const QString& root, const QString& directory) {
    const QString stored = directory.trimmed();
    if (stored.isEmpty())
        return core::Error{core::ErrorCode::NotFound,
                           QStringLiteral("the company has no data directory")};
    if (isServerAddress(stored))
        return stored;
    // A network path also starts with a backslash, so it is excluded first; \DB\Comp1 with root
    // C:/LEDG/ gives C:/LEDG/DB/Comp1.
    const bool networkPath = stored.startsWith(QStringLiteral("\\\\"));
    if (stored.startsWith(u'\\') && !networkPath)
        return toPlatformSeparators(root + stored.mid(1));
    return toPlatformSeparators(stored);
}

} // namespace db
