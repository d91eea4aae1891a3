// companycopy.cpp: company copies between engines.
// Invariants: those of companycopy.h.

#include "db/companycopy.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>

#include "db/database.h"
#include "db/outputtarget.h"
#include "db/rowstore.h"
#include "db/schema.h"
#include "db/serveraddress.h"
#include "db/transaction.h"

namespace db {

namespace {

// The error for a target that already holds company rows, kept apart from I/O and engine errors.
core::Error refused(const QString& text) {
    return core::Error{core::ErrorCode::Refused, text};
}

// True when a company table of `db` holds a row.
core::Result<bool> holdsRows(Database& db) {
    // Tables are compared ignoring case, as the engine's identifiers are. A table the target does
    // not have yet is skipped, so a newly created target counts as empty.
    const QStringList existing = db.sql().tables();
    for (const TableDef* t : tablesOf(TableScope::Company)) {
        if (!existing.contains(t->name, Qt::CaseInsensitive))
            continue;
        // LIMIT 1 stops at the first row. The first table with a row answers true, and a failed
        // read returns its error.
        auto q = db.exec(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(quoted(t->name)));
        if (!q)
            return q.error();
        if (q->next())
            return true;
    }
    return false;
}

} // namespace

// Keys each row by the source record's column names. Rows are written 500 at a time. For 1,234
// rows, two batches of 500 go out inside the loop and the last 234 go in the final call. That
// final batch is empty when the row count is a multiple of 500.
core::Status copyRows(Database& from, Database& to, const TableDef& table) {
    auto rows = from.exec(selectAllStatement(table));
    if (!rows)
        return rows.error();
    // Written a batch at a time: one statement per batch rather than per row.
    constexpr int kBatch = 500;
    QList<QVariantMap> batch;
    while (rows->next()) {
        const QSqlRecord record = rows->record();
        QVariantMap row;
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), record.value(i));
        batch << row;
        if (batch.size() == kBatch) {
            if (auto s = to.insertRows(table.name, batch); !s)
                return s;
            batch.clear();
        }
    }
    return to.insertRows(table.name, batch);
}

// Steps, in order: open the source; check a folder target; create the folder; open or create the
// target; refuse a non-empty target; hold a snapshot on a server source; then, in one target
// transaction, create the missing tables, empty them for Replace, copy each table and commit.
// Every failure returns before tx.commit().
core::Status copyCompany(const QString& fromText, const QString& toText, CopyTarget mode) {
    auto from = Database::openCompany(fromText);
    if (!from)
        return from.error();
    const QString target = toText.trimmed();
    // A folder target is an output like any other: never a folder the system keeps.
    if (!isServerAddress(target))
        if (core::Status allowed = checkOutputTarget(QDir(target).filePath(companyFileName()));
            !allowed)
            return allowed;
    // mkpath also succeeds for a folder that already exists, so copying into an existing empty
    // folder is allowed.
    if (!isServerAddress(target) && !QDir().mkpath(target))
        return core::Error{core::ErrorCode::Io,
                           QStringLiteral("cannot create the folder %1").arg(target)};
    auto to = Database::openCompany(target, OpenMode::Create);
    if (!to)
        return to.error();
    auto full = holdsRows(*to);
    if (!full)
        return full.error();
    // Replace skips this refusal; its tables are emptied later, inside the target transaction.
    if (*full && mode == CopyTarget::MustBeEmpty)
        return refused(
            QStringLiteral("%1 already holds a company; copy into an empty one").arg(target));

    // Constructed for every source but begun only for a server. A directory source is read without
    // a transaction. The isolation level is set inside the begun transaction, before any row is
    // read.
    Transaction snapshot(*from);
    if (from->isServer()) {
        // One view of the company for the whole copy, while others go on saving.
        if (auto s = snapshot.begin(); !s)
            return s.error();
        auto level = from->exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
        if (!level)
            return level.error();
    }
    Transaction tx(*to);
    if (auto s = tx.begin(); !s)
        return s.error();
    // Catalogue order; the creating, emptying and copying below all use it.
    const QList<const TableDef*> tables = tablesOf(TableScope::Company);
    if (auto created = createMissing(*to, tables); !created)
        return created.error();
    if (mode == CopyTarget::Replace)
        for (const TableDef* t : tables)
            if (auto emptied = to->exec(QStringLiteral("DELETE FROM %1").arg(quoted(t->name)));
                !emptied)
                return emptied.error();
    // A failure names its table, e.g. "copying AcNOTD", and stops the copy before the commit.
    for (const TableDef* t : tables)
        if (auto s = copyRows(*from, *to, *t); !s)
            return s.error().within(QStringLiteral("copying %1").arg(t->name));
    return tx.commit();
}

} // namespace db
