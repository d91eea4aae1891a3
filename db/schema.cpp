// schema.cpp: DDL generated from the catalogue.
// Invariants: those of schema.h.
// The schema version lives in SQLite's user_version; a PostgreSQL database would keep it in
// a one-row table instead (the only statement here that is not portable).

#include "db/schema.h"

#include <QSqlRecord>

#include "db/database.h"
#include "db/journalmode.h"
#include "db/transaction.h"

namespace db {

namespace {

QString columnDefinition(const FieldDef& f, bool inCreateTable) {
    QString def = quoted(f.name);
    switch (f.type) {
    case FieldType::Text:
        def += QStringLiteral(" TEXT NOT NULL DEFAULT ''");
        // ADD COLUMN cannot carry this check: existing rows hold '' in the new field.
        if (f.required && inCreateTable)
            def += QStringLiteral(" CHECK (%1 <> '')").arg(quoted(f.name));
        break;
    case FieldType::Number: def += QStringLiteral(" REAL DEFAULT 0"); break;
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::Logical: def += QStringLiteral(" INTEGER DEFAULT 0"); break;
    }
    return def;
}

QString createTableStatement(const TableDef& t) {
    QStringList parts;
    for (const FieldDef& f : t.fields) parts << columnDefinition(f, true);
    if (!t.primaryKey.isEmpty()) {
        QStringList keys;
        for (const QString& k : t.primaryKey) keys << quoted(k);
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(keys.join(QStringLiteral(", ")));
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(t.name), parts.join(QStringLiteral(", ")));
}

QString createIndexStatement(const TableDef& t, const IndexDef& ix) {
    QStringList cols;
    for (const QString& f : ix.fields)
        cols << (ix.caseInsensitive ? QStringLiteral("upper(%1)").arg(quoted(f)) : quoted(f));
    return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
        .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), quoted(ix.name), quoted(t.name),
             cols.join(QStringLiteral(", ")));
}

bool containsIgnoringCase(const QStringList& list, const QString& name) {
    return list.contains(name, Qt::CaseInsensitive);
}

core::Status createOrExtend(Database& db, const TableDef& t, const QStringList& existingTables,
                            SchemaChanges& changes) {
    if (!containsIgnoringCase(existingTables, t.name)) {
        auto created = db.exec(createTableStatement(t));
        if (!created) return created.error();
        changes.tablesCreated << t.name;
    } else {
        const QStringList columns = storedColumns(db, t.name);
        for (const FieldDef& f : t.fields) {
            if (containsIgnoringCase(columns, f.name)) continue;
            auto added = db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                     .arg(quoted(t.name), columnDefinition(f, false)));
            if (!added) return added.error();
            changes.fieldsAdded << t.name + u'.' + f.name;
        }
    }
    for (const IndexDef& ix : t.indexes) {
        auto indexed = db.exec(createIndexStatement(t, ix));
        if (!indexed) return indexed.error();
    }
    return {};
}

} // namespace

QStringList storedColumns(Database& db, const QString& table) {
    const QSqlRecord record = db.sql().record(table);
    QStringList names;
    for (int i = 0; i < record.count(); ++i) names << record.fieldName(i);
    return names;
}

core::Result<int> schemaVersion(Database& db) {
    auto q = db.exec(QStringLiteral("PRAGMA user_version"));
    if (!q) return q.error();
    return q->next() ? q->value(0).toInt() : 0;
}

core::Result<QStringList> missingTables(Database& db) {
    const QStringList existing = db.sql().tables();
    QStringList missing;
    for (const TableDef* t : tablesOf(db.scope()))
        if (!containsIgnoringCase(existing, t->name)) missing << t->name;
    return missing;
}

core::Result<SchemaChanges> createMissing(Database& db, const QList<const TableDef*>& tables) {
    const QStringList existing = db.sql().tables();
    SchemaChanges changes;
    for (const TableDef* t : tables)
        if (auto s = createOrExtend(db, *t, existing, changes); !s) return s.error();
    const auto version = schemaVersion(db);
    if (!version) return version.error();
    if (*version < kSchemaVersion) {
        // PRAGMA takes no bound parameters; the value is our own constant.
        auto set = db.exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
        if (!set) return set.error();
    }
    return changes;
}

core::Result<SchemaChanges> ensureTables(Database& db, const QList<const TableDef*>& tables) {
    Transaction tx(db);
    if (auto s = tx.begin(); !s) return s.error();
    auto changes = createMissing(db, tables);
    if (!changes) return changes.error();
    if (auto s = tx.commit(); !s) return s.error();
    return changes;
}

core::Result<SchemaChanges> ensureSchema(Database& db) {
    // (5) the journal mode cannot change inside the transaction below
    if (db.scope() == TableScope::Company)
        if (auto logged = useWriteAheadLog(db); !logged) return logged.error();
    return ensureTables(db, tablesOf(db.scope()));
}

} // namespace db
