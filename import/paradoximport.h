#pragma once
// paradoximport.h: bringing a company kept as Paradox table files (one <table>.DB per table of
// this system's layout, texts in Big5) into Ledgora as a new registered company.
//
// The run reads the folder twice. The check pass reads every table of the catalogue found
// there and gathers every problem (fieldmapping.h for types, widths, Big5, dates and required
// fields; here a duplicate key and a voucher line without its header). Only a source without
// problems is imported: the import pass streams the rows into the new company's database
// inside the one transaction that lays it down (db/newcompany.h), so a refused or failed
// import leaves no company, no registry record and no folder.
// Invariants:
//   (1) File names are matched to tables without regard to case (ACNOTD.DB, acnotd.db).
//       Files of tables the catalogue does not know, and fields it does not know, are listed
//       in the report, never silently dropped.
//   (2) The tables AcParam, AcShare, AcSBJH, AcSBJD, User and Powr must be there; any other
//       table that is absent is left empty in the new company (as the update tool adds a
//       missing table); the template's rows of it are not kept.
//   (3) Every table of the new company holds exactly the source's rows (no template row stays),
//       except that a password (User.PsWd, plain text in the source) is stored only as this
//       system's salted hash; the clear text is never kept, returned or printed.
//   (4) Memory does not grow with the rows: records are read one at a time and written in
//       batches; only keys of voucher headers and 64-bit digests of primary keys are held.
//   (5) The new company's accounting year and start month are those of the source's AcParam
//       (NowY, StartM), checked as a new company's are.
// After the import: ledgerdrift.h compares the ledger with the vouchers.

#include <functional>

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include "core/result.h"
#include "import/importproblem.h"

namespace db {
class EngineConfig;
}

namespace paradox {

// The tables (2) requires.
QStringList requiredTables();

struct ImportRequest {
    QString sourceDir;
    QString id;        // the new company's registry ID
    QString name;      // and name
    QString directory; // folder, postgresql:// address, or empty: DB/<ID> of the installation
    QString createdBy; // Cuser of the registry record
};

struct ImportProgress {
    // A table begins (its name) or advances (records done of total).
    std::function<void(const QString& table, int done, int total)> advanced;
};

struct ImportReport {
    ImportProblems problems;   // non-empty: refused, nothing made
    QStringList unknownTables; // file names (1)
    QStringList unknownFields; // "Table.Field" (1)
    QStringList emptyTables;   // absent optional tables, created empty (2)
    QMap<QString, int> rows;   // records read per table
    QString storedDirectory;   // the registry's Directory of the new company
    bool imported = false;
};

// The check pass alone (--check): every problem, nothing written.
ImportReport checkSource(const QString& sourceDir, const ImportProgress& progress = {});

// Checks, then imports as a new company of the installation of `config`. A source with
// problems is refused (report.problems, imported false); a refusal of the new company
// itself (a registered ID, a folder that is not empty ...) or an engine failure is the Error.
core::Result<ImportReport> importCompany(const db::EngineConfig& config,
                                         const ImportRequest& request,
                                         const ImportProgress& progress = {},
                                         QDate today = QDate::currentDate());
// The same for a source that checkSource() has just passed (`checked` is its report).
core::Result<ImportReport> importChecked(const db::EngineConfig& config,
                                         const ImportRequest& request, ImportReport checked,
                                         const ImportProgress& progress = {},
                                         QDate today = QDate::currentDate());

} // namespace paradox
