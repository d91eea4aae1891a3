// schema.cpp: DDL generated from the catalogue.
// Invariants: those of schema.h.
// Dialects: SQLite keeps the documented case of names and the schema version in its
// user_version; a server gets folded names, `text COLLATE "C"` (byte order, as SQLite
// compares), `double precision` numbers and the version in the one-row table
// schema_version.

#include "db/schema.h"

#include <QSqlRecord>

#include "db/database.h"
#include "db/journalmode.h"
#include "db/transaction.h"

namespace db {

namespace {

// Only a server reads and writes this table; SQLite keeps the version in user_version instead.
constexpr auto kVersionTable = "schema_version";

// A name in a CREATE or ALTER: SQLite keeps the documented spelling, a server the folded one.
QString declared(const Database& db, const QString& name) {
    // On SQLite the name is quoted exactly as written, with any embedded quote doubled, so the
    // documented case survives. On a server quoted() supplies the folded form.
    if (!db.isSqlite())
        return quoted(name);
    QString text = name;
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

// inCreateTable is false for ALTER TABLE ADD COLUMN, which leaves out the required-text CHECK.
// Texts are NOT NULL with a '' default. Numbers and integers default to 0 but carry no NOT NULL.
QString columnDefinition(const Database& db, const FieldDef& f, bool inCreateTable) {
    const bool server = !db.isSqlite();
    QString def = declared(db, f.name);
    switch (f.type) {
    case FieldType::Text:
        def += server ? QStringLiteral(" text COLLATE \"C\" NOT NULL DEFAULT ''")
                      : QStringLiteral(" TEXT NOT NULL DEFAULT ''");
        // ADD COLUMN cannot carry this check: existing rows hold '' in the new field.
        if (f.required && inCreateTable)
            def += QStringLiteral(" CHECK (%1 <> '')").arg(declared(db, f.name));
        break;
    case FieldType::Number:
        def += server ? QStringLiteral(" double precision DEFAULT 0")
                      : QStringLiteral(" REAL DEFAULT 0");
        break;
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::Logical:
        def += QStringLiteral(" INTEGER DEFAULT 0");
        break;
    }
    return def;
}

QString createTableStatement(const Database& db, const TableDef& t) {
    QStringList parts;
    for (const FieldDef& f : t.fields)
        parts << columnDefinition(db, f, true);
    if (!t.primaryKey.isEmpty()) {
        QStringList keys;
        for (const QString& k : t.primaryKey)
            keys << declared(db, k);
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(keys.join(QStringLiteral(", ")));
    }
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(declared(db, t.name), parts.join(QStringLiteral(", ")));
}

// IF NOT EXISTS lets every run reissue all catalogue indexes without failing on those already
// present. A case-insensitive index is built over upper() of each of its fields.
QString createIndexStatement(const Database& db, const TableDef& t, const IndexDef& ix) {
    QStringList cols;
    for (const QString& f : ix.fields)
        cols << (ix.caseInsensitive ? QStringLiteral("upper(%1)").arg(declared(db, f))
                                    : declared(db, f));
    return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
        .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), declared(db, ix.name),
             declared(db, t.name), cols.join(QStringLiteral(", ")));
}

bool containsIgnoringCase(const QStringList& list, const QString& name) {
    return list.contains(name, Qt::CaseInsensitive);
}

// Names are compared ignoring case because a server may report them folded. A missing table is
// created whole in catalogue field order. An existing table gets each missing catalogue field
// appended, while columns the catalogue does not know stay. The first failure returns at once, and
// the surrounding transaction decides what happens to the statements that already ran.
core::Status createOrExtend(Database& db, const TableDef& t, const QStringList& existingTables,
                            SchemaChanges& changes) {
    if (!containsIgnoringCase(existingTables, t.name)) {
        auto created = db.exec(createTableStatement(db, t));
        if (!created)
            return created.error();
        changes.tablesCreated << t.name;
    } else {
        const QStringList columns = storedColumns(db, t.name);
        for (const FieldDef& f : t.fields) {
            if (containsIgnoringCase(columns, f.name))
                continue;
            auto added = db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                     .arg(declared(db, t.name), columnDefinition(db, f, false)));
            if (!added)
                return added.error();
            changes.fieldsAdded << t.name + u'.' + f.name;
        }
    }
    for (const IndexDef& ix : t.indexes) {
        auto indexed = db.exec(createIndexStatement(db, t, ix));
        if (!indexed)
            return indexed.error();
    }
    return {};
}

// current is the version read just before. On a server, a 0 with no version table means a first
// run, so the table is created with its single row. In any other case that row is updated.
core::Status setSchemaVersion(Database& db, int current) {
    if (db.isSqlite()) {
        // PRAGMA takes no bound parameters; the value is our own constant.
        auto set = db.exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
        if (!set)
            return set.error();
        return {};
    }
    if (current == 0 && !db.sql().tables().contains(QLatin1String(kVersionTable))) {
        auto made =
            db.exec(QStringLiteral("CREATE TABLE schema_version (version integer NOT NULL)"));
        if (!made)
            return made.error();
        auto first = db.exec(QStringLiteral("INSERT INTO schema_version (version) VALUES (:v)"),
                             {{QStringLiteral("v"), kSchemaVersion}});
        if (!first)
            return first.error();
        return {};
    }
    auto set = db.exec(QStringLiteral("UPDATE schema_version SET version = :v"),
                       {{QStringLiteral("v"), kSchemaVersion}});
    if (!set)
        return set.error();
    return {};
}

} // namespace

// A table that does not exist yields an empty record, and therefore an empty list.
QStringList storedColumns(Database& db, const QString& table) {
    // A server's driver looks the name up as written: it is given the folded, quoted form.
    const QSqlRecord record = db.sql().record(db.isSqlite() ? table : quoted(table));
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

// A server without the version table reports 0, and so does a query that returns no row. A new
// SQLite file has user_version 0.
core::Result<int> schemaVersion(Database& db) {
    if (!db.isSqlite() && !db.sql().tables().contains(QLatin1String(kVersionTable)))
        return 0;
    auto q = db.exec(db.isSqlite() ? QStringLiteral("PRAGMA user_version")
                                   : QStringLiteral("SELECT version FROM schema_version"));
    if (!q)
        return q.error();
    return q->next() ? q->value(0).toInt() : 0;
}

core::Result<QStringList> missingTables(Database& db) {
    const QStringList existing = db.sql().tables();
    QStringList missing;
    for (const TableDef* t : tablesOf(db.scope()))
        if (!containsIgnoringCase(existing, t->name))
            missing << t->name;
    return missing;
}

// The version is only ever raised. A database at version 0 with kSchemaVersion 1 is set to 1,
// while one already at or above kSchemaVersion is left as it is.
core::Result<SchemaChanges> createMissing(Database& db, const QList<const TableDef*>& tables) {
    const QStringList existing = db.sql().tables();
    SchemaChanges changes;
    for (const TableDef* t : tables)
        if (auto s = createOrExtend(db, *t, existing, changes); !s)
            return s.error();
    const auto version = schemaVersion(db);
    if (!version)
        return version.error();
    if (*version < kSchemaVersion)
        if (auto s = setSchemaVersion(db, *version); !s)
            return s.error();
    return changes;
}

// On any early return the Transaction destructor rolls back, so a failure in one table keeps none
// of this call's changes.
core::Result<SchemaChanges> ensureTables(Database& db, const QList<const TableDef*>& tables) {
    Transaction tx(db);
    if (auto s = tx.begin(); !s)
        return s.error();
    auto changes = createMissing(db, tables);
    if (!changes)
        return changes.error();
    if (auto s = tx.commit(); !s)
        return s.error();
    return changes;
}

// Only a company database is switched to write-ahead logging, and this has to happen before
// ensureTables opens its transaction.
core::Result<SchemaChanges> ensureSchema(Database& db) {
    // (5) the journal mode cannot change inside the transaction below
    if (db.scope() == TableScope::Company)
        if (auto logged = useWriteAheadLog(db); !logged)
            return logged.error();
    return ensureTables(db, tablesOf(db.scope()));
}

} // namespace db
