// paradoximport.cpp: the check pass and the import pass over a folder of Paradox tables.
// Invariants: those of paradoximport.h, cited by number below.

#include "import/paradoximport.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "db/database.h"
#include "db/newcompany.h"
#include "db/passwordhash.h"
#include "import/fieldmapping.h"
#include "import/importstore.h"
#include "import/paradoxtable.h"

namespace paradox {

namespace {

// Rows are written at most this many at a time, so memory does not grow with the table (4). A
// table of 1234 rows is written as 500, then 500, then a final 234 after the read ends.
constexpr int kBatch = 500;
// The first report is at record 0, then one after every 1000th record, then one at the last
// record. A table of 2500 records reports 0, 1000, 2000 and 2500.
constexpr int kProgressEvery = 1000;

// One catalogue table paired with the file that holds it.
struct SourceTable {
    const db::TableDef* table = nullptr;
    QString path;
};

struct Source {
    QList<SourceTable> tables; // in catalogue order, so headers come before their lines
    QStringList unknownFiles;
};

bool isTable(const QString& name, const char* table) {
    return name.compare(QLatin1String(table), Qt::CaseInsensitive) == 0;
}

// (1) The table files of the folder.
Source scan(const QString& dir) {
    Source source;
    // QHash::insert replaces an existing value. If two files match the same table, the one listed
    // later by the name sort is the one kept.
    QHash<const db::TableDef*, QString> found;
    const QFileInfoList files = QDir(dir).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        // Only files with a .db suffix, in any case, are considered. Other files are ignored and
        // are not listed as unknown.
        if (file.suffix().compare(QLatin1String("db"), Qt::CaseInsensitive) != 0)
            continue;
        const db::TableDef* table = db::findTable(file.completeBaseName());
        // A file named after a table of another scope counts as unknown, the same as a name the
        // catalogue lacks.
        if (!table || table->scope != db::TableScope::Company)
            source.unknownFiles << file.fileName();
        else
            found.insert(table, file.filePath());
    }
    // The found files are re-read in catalogue order, not folder order. The header check at the
    // AcNOTD lines depends on this, because every AcNOTH header must be collected before the lines
    // are walked.
    for (const db::TableDef* table : db::tablesOf(db::TableScope::Company))
        if (found.contains(table))
            source.tables << SourceTable{table, found.value(table)};
    return source;
}

// The checks that need more than one record: duplicate keys and lines without headers.
struct CrossChecks {
    QSet<QByteArray> headers;      // notedef \t noteno \t of AcNOTH
    QHash<size_t, int> keyDigests; // per table: digest -> first record index
};

// Builds the key shown in messages by joining each key source's raw text with '/'. A key field
// absent from the file (source -1) gives an empty part. So a three-field key with the last field
// missing reads "A/12/".
QString keyText(const FieldMapping& mapping, const QList<ParadoxValue>& values) {
    QStringList parts;
    for (int source : mapping.keySources)
        parts << (source >= 0 ? QString::fromLatin1(values[source].text) : QString());
    return parts.join(QLatin1Char('/'));
}

// What reading one table does with each row; empty during the check pass.
using RowSink = std::function<core::Status(QVariantMap& row)>;

// Reads one table: checks each record (fieldmapping.h and, with `cross`, the keys) and hands
// each row to `sink`.
core::Status walk(const SourceTable& source, ImportReport& report, CrossChecks* cross,
                  const RowSink& sink, const ImportProgress& progress) {
    const db::TableDef& def = *source.table;
    auto table = ParadoxTable::open(source.path);
    // A file that cannot be opened becomes a problem at record 0. The function still returns
    // success, so the check pass goes on to the next table.
    if (!table) {
        report.problems << ImportProblem{def.name, 0, {}, table.error().detail};
        return {};
    }
    const FieldMapping mapping = mapFields(def, table->fields());
    // Unknown fields and layout problems reach the report only in the check pass. The import pass
    // passes no cross checks and reports neither.
    if (cross) {
        for (const QString& f : mapping.unknownFields)
            report.unknownFields << def.name + QLatin1Char('.') + f;
        report.problems << mapping.layout;
    }
    if (!mapping.layout.isEmpty())
        return {}; // (fieldmapping.h 2)
    const int total = table->recordCount();
    // The count is recorded before any record is read, so it stays the file's count even when
    // reading stops early.
    report.rows[def.name] = total;
    // A table without a primary key is expected to hold one record. Two or more is reported once,
    // at record 0.
    if (cross && def.primaryKey.isEmpty() && total > 1)
        report.problems << ImportProblem{
            def.name, 0, {}, QStringLiteral("應只有一筆記錄, 卻有 %1 筆").arg(total)};
    const bool lines = def.name == QLatin1String("AcNOTD");
    const bool headers = def.name == QLatin1String("AcNOTH");
    if (cross)
        cross->keyDigests.clear();
    QList<ParadoxValue> values, earlier;
    if (progress.advanced)
        progress.advanced(def.name, 0, total);
    for (int i = 0; i < total; ++i) {
        // A record that cannot be read ends this table and drops the records after it.
        if (auto s = table->read(i, values); !s) {
            report.problems << ImportProblem{def.name, i + 1, {}, s.error().detail};
            return {};
        }
        ImportProblems found;
        // Conversion problems land in `found`. Only the check pass adds them to the report; the
        // import pass discards them.
        QVariantMap row = rowOf(mapping, values, i + 1, found);
        if (cross) {
            report.problems << found;
            if (!def.primaryKey.isEmpty()) {
                const QByteArray key = keyOf(mapping, values);
                // Only a digest of each key is held (4), mapped to the index of the first record
                // that had it.
                const size_t digest = qHash(key, size_t(0x5eed));
                const auto seen = cross->keyDigests.constFind(digest);
                if (seen == cross->keyDigests.cend()) {
                    cross->keyDigests.insert(digest, i);
                } else if (table->read(*seen, earlier) && keyOf(mapping, earlier) == key) {
                    report.problems
                        << ImportProblem{def.name, i + 1, def.primaryKey.join(QLatin1Char('+')),
                                         QStringLiteral("主鍵 %1 與第 %2 筆重複")
                                             .arg(keyText(mapping, values))
                                             .arg(*seen + 1)};
                }
                // keyOf with 2 takes the first two key fields, notedef and noteno.
                if (headers)
                    cross->headers.insert(keyOf(mapping, values, 2));
                if (lines && !cross->headers.contains(keyOf(mapping, values, 2)))
                    report.problems << ImportProblem{
                        def.name, i + 1, QStringLiteral("notedef+noteno"),
                        QStringLiteral("傳票明細 %1 沒有傳票表頭")
                            .arg(keyText(mapping, values).section(QLatin1Char('/'), 0, 1))};
            }
        }
        // A refusal from the sink ends the table with its error, labelled with the table name and
        // the 1-based record number.
        if (sink)
            if (auto s = sink(row); !s)
                return s.error().within(QStringLiteral("%1 第 %2 筆").arg(def.name).arg(i + 1));
        if (progress.advanced && ((i + 1) % kProgressEvery == 0 || i + 1 == total))
            progress.advanced(def.name, i + 1, total);
    }
    return {};
}

ImportReport checkPass(const Source& source, const ImportProgress& progress) {
    ImportReport report;
    report.unknownTables = source.unknownFiles;
    // Each required table is matched by name, without regard to case. A missing one is a problem,
    // with record 0.
    for (const QString& name : requiredTables()) {
        bool present = false;
        for (const SourceTable& t : source.tables)
            present = present || isTable(t.table->name, name.toLatin1().constData());
        if (!present)
            report.problems << ImportProblem{name, 0, {}, QStringLiteral("找不到表格檔案")};
    }
    // Catalogue tables absent from the folder and not required are listed as created empty (2).
    // They are not problems.
    for (const db::TableDef* table : db::tablesOf(db::TableScope::Company)) {
        bool present = false;
        for (const SourceTable& t : source.tables)
            present = present || t.table == table;
        if (!present && !requiredTables().contains(table->name))
            report.emptyTables << table->name;
    }
    // One set of cross checks serves every table. This is what lets the AcNOTD lines be checked
    // against the AcNOTH headers read before them.
    CrossChecks cross;
    for (const SourceTable& t : source.tables)
        (void)walk(t, report, &cross, {}, progress); // the check pass writes nothing
    return report;
}

// (5) NowY and StartM of the source's AcParam.
core::Result<QVariantMap> sourceParameters(const Source& source) {
    // AcParam is read without checks, into a report that is discarded. Only its first row is kept,
    // though every record is still read.
    for (const SourceTable& t : source.tables) {
        if (t.table->name != QLatin1String("AcParam"))
            continue;
        QVariantMap first;
        ImportReport ignored;
        (void)walk(t, ignored, nullptr,
                   [&](QVariantMap& row) {
                       if (first.isEmpty())
                           first = row;
                       return core::Status{};
                   },
                   {});
        // An AcParam file that yields no row falls through to the error below.
        if (!first.isEmpty())
            return first;
    }
    return core::Error{core::ErrorCode::Invalid, QStringLiteral("表格 AcParam 沒有記錄")};
}

// The import pass, inside the laying-down transaction (3).
core::Status fill(db::Database& db, const Source& source, ImportReport& report,
                  const ImportProgress& progress) {
    ImportStore store(db);
    // Every company table is emptied first, including those absent from the folder. That way no
    // template row stays (2)(3).
    for (const db::TableDef* table : db::tablesOf(db::TableScope::Company))
        if (auto s = store.clear(*table); !s)
            return s;
    for (const SourceTable& t : source.tables) {
        const bool users = t.table->name == QLatin1String("User");
        QList<QVariantMap> batch;
        auto sink = [&](QVariantMap& row) -> core::Status {
            // The password is replaced by its hash before the row enters the batch. The key is
            // matched in any case, so the clear text is never written.
            if (users)
                for (auto it = row.begin(); it != row.end(); ++it)
                    if (it.key().compare(QLatin1String("PsWd"), Qt::CaseInsensitive) == 0)
                        it.value() = db::hashPassword(it.value().toString());
            batch << row;
            // A batch is written only once it is full, and is then emptied. The remainder is
            // written after the walk.
            if (batch.size() < kBatch)
                return {};
            auto s = store.insert(*t.table, batch);
            batch.clear();
            return s;
        };
        // A fresh report per table, used only to detect read problems that appear in this second
        // reading.
        ImportReport pass;
        if (auto s = walk(t, pass, nullptr, sink, progress); !s)
            return s;
        if (!pass.problems.isEmpty()) // the file changed since the check pass
            return core::Error{core::ErrorCode::Invalid, pass.problems.first().message()};
        // Writes the last partial batch, which may be empty.
        if (auto s = store.insert(*t.table, batch); !s)
            return s.error().within(t.table->name);
    }
    return {};
}

} // namespace

QStringList requiredTables() {
    return {QStringLiteral("AcParam"), QStringLiteral("AcShare"), QStringLiteral("AcSBJH"),
            QStringLiteral("AcSBJD"),  QStringLiteral("User"),    QStringLiteral("Powr")};
}

ImportReport checkSource(const QString& sourceDir, const ImportProgress& progress) {
    // A missing folder yields a single problem with no table name, and no scan is done.
    if (!QFileInfo(sourceDir).isDir()) {
        ImportReport report;
        report.problems << ImportProblem{
            QString(), 0, {}, QStringLiteral("資料夾 %1 不存在").arg(sourceDir)};
        return report;
    }
    return checkPass(scan(sourceDir), progress);
}

core::Result<ImportReport> importCompany(const db::EngineConfig& config,
                                         const ImportRequest& request,
                                         const ImportProgress& progress, QDate today) {
    // Any problem stops the run here. The report comes back with imported false and nothing
    // created.
    ImportReport report = checkSource(request.sourceDir, progress);
    if (!report.problems.isEmpty())
        return report;
    return importChecked(config, request, std::move(report), progress, today);
}

core::Result<ImportReport> importChecked(const db::EngineConfig& config,
                                         const ImportRequest& request, ImportReport report,
                                         const ImportProgress& progress, QDate today) {
    // Precondition: the caller passes the report of a check that found nothing.
    Q_ASSERT(report.problems.isEmpty());
    // The folder is scanned again for the import pass. The check's own scan is not kept.
    const Source source = scan(request.sourceDir);
    auto param = sourceParameters(source);
    if (!param)
        return param.error();

    db::NewCompany company;
    company.id = request.id;
    company.name = request.name;
    company.directory = request.directory;
    company.createdBy = request.createdBy;
    company.startMonth = param->value(QStringLiteral("StartM")).toString();
    company.year = param->value(QStringLiteral("NowY")).toString();
    // The fill runs inside addCompany's transaction (3). It refers to `source` and `progress` by
    // reference, which stay alive until addCompany returns.
    company.fill = [&](db::Database& db) { return fill(db, source, report, progress); };
    auto stored = db::addCompany(config, company, today);
    if (!stored)
        return stored.error();
    report.storedDirectory = *stored;
    report.imported = true;
    return report;
}

} // namespace paradox
