// databaseupdate.cpp: the seven passes of the database update (see databaseupdate.h).

#include "tools/update/databaseupdate.h"

#include <optional>

#include "db/catalogue.h"
#include "db/database.h"
#include "db/schema.h"
#include "db/templatecompany.h"
#include "db/transaction.h"
#include "shell/prompter.h"

namespace dbupdate {
namespace {

// The tables each template set lays down together.
const QStringList kAsstTables = {QStringLiteral("NBKNM"), QStringLiteral("NBank"),
                                 QStringLiteral("NGetD"), QStringLiteral("NPayD"),
                                 QStringLiteral("CusData")};
// A set of one table: pass 7 creates Rpsign with its shipped rows through the same addTemplateSet
// path that the five Asst passes use.
const QStringList kRpBookTables = {QStringLiteral("Rpsign")};

// kShareTable is the name looked up in the company. kShareLabel is the text shown in result rows
// and in the missing-table message. kShareMarker is the column whose presence means the share
// fields are already there.
const QString kShareTable = QStringLiteral("AcShare");
const QString kShareLabel = QStringLiteral("acShare.DB");
const QString kShareMarker = QStringLiteral("NGBill");

// One table pass. `table` is the name looked for in the company, `label` is the text in the result
// row, and `set` is the template set created together whenever `table` is missing.
struct TablePass {
    QString table;
    QString label;
    const QStringList* set;
};

// Passes 1-5 all point at kAsstTables. The first of them that finds its table missing also creates
// every other missing table of the set, so the later passes read kAlreadyAdded for those tables.
const TablePass kTablePasses[] = {
    {QStringLiteral("NBKNM"), QStringLiteral("NBkNM.DB"), &kAsstTables},
    {QStringLiteral("NBank"), QStringLiteral("NBank.DB"), &kAsstTables},
    {QStringLiteral("NGetD"), QStringLiteral("NGetD.DB"), &kAsstTables},
    {QStringLiteral("NPayD"), QStringLiteral("NPayD.DB"), &kAsstTables},
    {QStringLiteral("CusData"), QStringLiteral("CusData.DB"), &kAsstTables},
};
const TablePass kSignPass = {QStringLiteral("Rpsign"), QStringLiteral("RpSign.DB"), &kRpBookTables};

// Case-insensitive match against the engine's table list, so a table stored as "nbknm" counts as
// NBKNM.
bool hasTable(db::Database& company, const QString& table) {
    return company.sql().tables().contains(table, Qt::CaseInsensitive);
}

// The company's database; nullopt when it has none (no Directory, folder or company.db).
core::Result<std::optional<db::Database>> openCompany(const db::RegisteredCompany& c) {
    // An empty Directory means there is no folder to open, which gives nullopt rather than an
    // error.
    if (c.directory.isEmpty())
        return std::optional<db::Database>();
    auto opened = db::Database::openCompany(c.directory);
    if (!opened) {
        // NotFound (no folder or company.db) becomes nullopt, which callers report as kAddFailed.
        // Any other error is labelled with the record ID, e.g. "company 7", and stops the run.
        if (opened.error().code == core::ErrorCode::NotFound)
            return std::optional<db::Database>();
        return opened.error().within(QStringLiteral("company %1").arg(c.record.ID));
    }
    return std::optional<db::Database>(std::move(*opened));
}

// Creates the tables of `set` the company lacks, with their shipped rows.
core::Status addTemplateSet(db::Database& company, const QStringList& set) {
    // Only the set's absent tables are collected, each with its catalogue layout from findTable.
    QList<const db::TableDef*> missing;
    for (const QString& name : set)
        if (!hasTable(company, name))
            missing << db::findTable(name);
    // Nothing is missing, so no transaction is opened and nothing is written.
    if (missing.isEmpty())
        return {};
    // Table creation and template rows share one transaction, and any early return leaves it
    // uncommitted.
    db::Transaction tx(company);
    if (auto s = tx.begin(); !s)
        return s;
    if (auto created = db::createMissing(company, missing); !created)
        return created.error();
    // Template rows are loaded only into the tables just created, never into tables that already
    // existed.
    for (const db::TableDef* t : missing)
        if (auto rows = db::loadTemplateRowsOf(company, t->name); !rows)
            return rows.error();
    return tx.commit();
}

// Returns kAddFailed when the company has no database, kAlreadyAdded when the table was there
// before, and kAdded or kAddFailed according to a second look after the set was added. Engine
// errors come back as errors.
core::Result<QString> addTable(const db::RegisteredCompany& c, const TablePass& pass) {
    auto company = openCompany(c);
    if (!company)
        return company.error();
    if (!*company)
        return kAddFailed;
    if (hasTable(**company, pass.table))
        return kAlreadyAdded;
    if (auto s = addTemplateSet(**company, *pass.set); !s)
        return s.error();
    return hasTable(**company, pass.table) ? kAdded : kAddFailed;
}

// The outcome of pass 6; an empty text means no row (the table is missing).
core::Result<QString> addShareFields(const db::RegisteredCompany& c, shell::Prompter& prompter) {
    auto company = openCompany(c);
    if (!company)
        return company.error();
    // A company without a database gets the same warning as one lacking AcShare. The empty text
    // tells the caller to add no row.
    if (!*company || !hasTable(**company, kShareTable)) {
        prompter.warning(missingShareMessage(c.record.Name));
        return QString();
    }
    db::Database& d = **company;
    // Only NGBill is checked; its presence counts as the share fields being in place.
    if (db::storedColumns(d, kShareTable).contains(kShareMarker, Qt::CaseInsensitive))
        return kAlreadyUpdated;
    if (auto added = db::ensureTables(d, {db::findTable(kShareTable)}); !added)
        return added.error();
    // The columns are read again after ensureTables: if NGBill is now there the result is
    // kUpdated, otherwise an empty text and so no row.
    return db::storedColumns(d, kShareTable).contains(kShareMarker, Qt::CaseInsensitive)
               ? kUpdated
               : QString();
}

} // namespace

QString missingShareMessage(const QString& companyName) {
    return companyName + QStringLiteral(" 內 ") + kShareLabel +
           QStringLiteral(" 資料表不存在，無法更新！\n請以電話或傳真與系統供應商的客服人員聯絡。");
}

// Rows are built in pass order, and the sink sees each one the moment addRow appends it. The first
// error from any pass ends the run: fail shows kUpdateFailed once and the error is returned
// instead of the rows. Changes already committed and rows already sent to the sink remain.
core::Result<QList<UpdateRow>> updateDatabases(const db::Registry& registry,
                                               shell::Prompter& prompter, const RowSink& sink) {
    QList<UpdateRow> rows;
    auto addRow = [&](const db::RegisteredCompany& c, const QString& table,
                      const QString& outcome) {
        UpdateRow row{c.record.Name, table, outcome};
        rows << row;
        if (sink)
            sink(row);
    };
    auto fail = [&](const core::Error& e) -> core::Error {
        prompter.error(kUpdateFailed);
        return e;
    };
    // Companies are visited in registry order, and an error for one company stops the pass before
    // later companies are reached.
    auto tablePass = [&](const TablePass& pass) -> core::Status {
        for (const db::RegisteredCompany& c : registry.companies) {
            auto outcome = addTable(c, pass);
            if (!outcome)
                return outcome.error();
            addRow(c, pass.label, *outcome);
        }
        return {};
    };

    // Passes 1-5, then 6, then 7. With 3 companies this gives at most 21 rows, since pass 6 can
    // give none.
    for (const TablePass& pass : kTablePasses)
        if (auto s = tablePass(pass); !s)
            return fail(s.error());
    for (const db::RegisteredCompany& c : registry.companies) {
        auto outcome = addShareFields(c, prompter);
        if (!outcome)
            return fail(outcome.error());
        // An empty outcome means AcShare is missing (the warning was already shown) or NGBill is
        // still absent, and no row is added.
        if (!outcome->isEmpty())
            addRow(c, kShareLabel, *outcome);
    }
    if (auto s = tablePass(kSignPass); !s)
        return fail(s.error());
    return rows;
}

core::Result<QList<UpdateRow>> updateDatabases(shell::Prompter& prompter, const RowSink& sink) {
    auto registry = db::readRegistry();
    // The registry failed before any pass ran, so kUpdateFailed is shown here; the other
    // overload's fail lambda is never reached.
    if (!registry) {
        prompter.error(kUpdateFailed);
        return registry.error();
    }
    return updateDatabases(*registry, prompter, sink);
}

} // namespace dbupdate
