// paradoxregistry.cpp: reading Company.DB of a desktop installation.
// Invariants: those of paradoxregistry.h, cited by number below.

#include "import/paradoxregistry.h"

#include <QDir>
#include <QFileInfo>

#include "import/paradoxtable.h"
#include "platform/big5.h"

namespace paradox {

namespace {

// The entry of `dir` named `name` in any letter case; `name` itself when there is none.
QString entryIn(const QDir& dir, const QString& name) {
    // Returns the first case-insensitive match in the listing. With no match, `name` is returned
    // as given, so the path still has the spelling from the record.
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return name;
}

QString text(const QList<ParadoxField>& fields, const QList<ParadoxValue>& values,
             const char* name) {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            auto decoded = platform::fromBig5(values[i].text);
            // A text that is not valid Big5 falls back to its Latin-1 bytes. Either way it is
            // trimmed.
            return decoded ? decoded->trimmed() : QString::fromLatin1(values[i].text).trimmed();
        }
    return {};
}

} // namespace

QString resolveParadoxDirectory(const QString& systemDir, const QString& directory) {
    QString path = directory.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QDir at;
    // Only a Directory whose original text starts with a backslash is rooted at the parent of the
    // system directory. For systemDir "/inst/sys" and "\DB\Comp1", the walk starts at "/inst" and
    // can end at "/inst/db/comp1".
    if (path.startsWith(QLatin1Char('/')) && directory.trimmed().startsWith(QLatin1Char('\\'))) {
        at = QDir(QFileInfo(QDir::cleanPath(systemDir)).absolutePath()); // the root (2)
        path = path.mid(1);
    } else {
        // Anything else, for example "C:\Data\X", comes back with slashes only, and no case
        // matching is done.
        return path;
    }
    // Each part is looked up in the folder built so far. Once a part is not found, it and every
    // later part keep their own spelling.
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        at = QDir(at.filePath(entryIn(at, part)));
    return at.path();
}

core::Result<QList<ParadoxCompany>> readParadoxRegistry(const QString& systemDir) {
    const QDir dir(systemDir);
    auto table = ParadoxTable::open(dir.filePath(entryIn(dir, QStringLiteral("Company.DB"))));
    if (!table)
        return table.error();
    QList<ParadoxCompany> companies;
    QList<ParadoxValue> values;
    // One unreadable record fails the whole registry read, not just that company.
    for (int i = 0; i < table->recordCount(); ++i) {
        if (auto s = table->read(i, values); !s)
            return s.error();
        ParadoxCompany c;
        c.id = text(table->fields(), values, "ID");
        c.name = text(table->fields(), values, "Name");
        c.directory =
            resolveParadoxDirectory(systemDir, text(table->fields(), values, "Directory"));
        if (!c.id.isEmpty()) // (1)
            companies << c;
    }
    return companies;
}

} // namespace paradox
