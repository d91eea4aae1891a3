// templatecompany.cpp: reads the template data files and writes their rows.
// Invariants: those of templatecompany.h.

#include "db/templatecompany.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "db/database.h"
#include "db/transaction.h"

namespace db {

namespace {

// This is the Qt resource directory compiled into the program; every template file is read from
// it.
const QString kResourceDir = QStringLiteral(":/template");

core::Error broken(const QString& file, const QString& what) {
    return core::Error{core::ErrorCode::Invalid,
                       QStringLiteral("template file %1: %2").arg(file, what)};
}

// The target table is the file's base name, so "T.tsv" fills "T". An unknown table is refused
// before the file is opened. The result is the number of rows inserted.
core::Result<int> loadFile(Database& db, const QString& fileName) {
    const QString table = QFileInfo(fileName).completeBaseName();
    if (!findTable(table))
        return broken(fileName, QStringLiteral("no such table"));
    QFile file(QDir(kResourceDir).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return broken(fileName, QStringLiteral("cannot be read"));
    // Empty lines are dropped, including the one after a final newline. Trimming the header also
    // strips a '\r'. Data lines lose only a trailing '\r', so trailing empty cells still count:
    // "a\t\t" gives three cells.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return broken(fileName, QStringLiteral("has no header"));
    const QStringList header = lines.first().trimmed().split(u'\t');
    int written = 0;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringList cells = line.split(u'\t');
        // A single line whose cell count differs from the header stops the whole load.
        if (cells.size() != header.size())
            return broken(fileName, QStringLiteral("line %1 has %2 cells, the header %3")
                                        .arg(n + 1)
                                        .arg(cells.size())
                                        .arg(header.size()));
        // Each cell goes in as its raw text under its header name. Database::insert then judges
        // the field names and values.
        QVariantMap row;
        for (qsizetype i = 0; i < header.size(); ++i)
            row.insert(header[i], cells[i]);
        auto inserted = db.insert(table, row);
        if (!inserted)
            return inserted.error().within(
                QStringLiteral("template file %1 line %2").arg(fileName).arg(n + 1));
        ++written;
    }
    return written;
}

} // namespace

// A key that is missing from template.ini yields an empty string.
TemplateSettings templateSettings() {
    QSettings ini(QDir(kResourceDir).filePath(QStringLiteral("template.ini")),
                  QSettings::IniFormat);
    TemplateSettings s;
    s.companyId = ini.value(QStringLiteral("Registry/ID")).toString();
    s.companyName = ini.value(QStringLiteral("Registry/Name")).toString();
    s.companyDirectory = ini.value(QStringLiteral("Registry/Directory")).toString();
    s.demoUserId = ini.value(QStringLiteral("DemoUser/ID")).toString();
    s.demoPassword = ini.value(QStringLiteral("DemoUser/Password")).toString();
    return s;
}

// Files are taken in name order, so tables always load in the same sequence. No files at all is an
// error. On the first failure the Transaction destructor rolls back, so no partial template stays.
core::Result<int> loadTemplateRows(Database& db) {
    const QStringList files =
        QDir(kResourceDir).entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        return broken(kResourceDir, QStringLiteral("no data files"));
    Transaction tx(db);
    if (auto s = tx.begin(); !s)
        return s.error();
    int written = 0;
    for (const QString& f : files) {
        auto n = loadFile(db, f);
        if (!n)
            return n.error();
        written += *n;
    }
    if (auto s = tx.commit(); !s)
        return s.error();
    return written;
}

// The table name is matched ignoring case and the first matching file wins. A table without a file
// returns 0, not an error. No transaction is opened here.
core::Result<int> loadTemplateRowsOf(Database& db, const QString& table) {
    const QStringList files =
        QDir(kResourceDir).entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    for (const QString& f : files)
        if (QFileInfo(f).completeBaseName().compare(table, Qt::CaseInsensitive) == 0)
            return loadFile(db, f);
    return 0;
}

} // namespace db
