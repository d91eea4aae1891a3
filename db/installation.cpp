// installation.cpp: the installation layout, the per-process prepared template databases and
// the copy of missing template tables.
// Invariants: those of installation.h.
// States of the prepared files: none -preparedFiles()-> built (in a temporary folder that
// lives until the process ends).

#include "db/installation.h"

#include <functional>
#include <memory>
#include <mutex>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "db/companycopy.h"
#include "db/companyregistry.h"
#include "db/companystore.h"
#include "db/database.h"
#include "db/engineconfig.h"
#include "db/passwordhash.h"
#include "db/schema.h"
#include "db/serveraddress.h"
#include "db/templatecompany.h"
#include "db/transaction.h"

namespace db {

namespace {

core::Error ioError(const QString& text) {
    return core::Error{core::ErrorCode::Io, text};
}

// --- Prepared template databases ---

struct PreparedFiles {
    // QTemporaryDir deletes its folder when destroyed, so a PreparedFiles kept in a static lives
    // until the process ends, and one dropped on failure takes its partial files with it.
    QTemporaryDir dir;
    QString path(TableScope scope) const { return QDir(dir.path()).filePath(fileNameOf(scope)); }
};

// Builds one fresh database of `scope` in `dir`: it creates the schema, and only the Company scope
// also gets the shipped template rows. Work and System stay schema only. The database closes when
// `db` leaves scope, before layDown copies the file.
core::Status prepareScope(const QString& dir, TableScope scope) {
    auto db = Database::open(scope, dir, OpenMode::Create);
    if (!db)
        return db.error();
    if (auto s = ensureSchema(*db); !s)
        return s.error();
    if (scope == TableScope::Company)
        if (auto n = loadTemplateRows(*db); !n)
            return n.error();
    return {};
}

// Builds the three template files once, under a mutex so that concurrent first calls build only
// one set. On any failure `prepared` stays empty, the half-built folder is removed with `files`,
// and the next call tries again from scratch.
core::Result<const PreparedFiles*> preparedFiles() {
    static std::mutex mutex;
    static std::unique_ptr<PreparedFiles> prepared;
    std::lock_guard lock(mutex);
    if (prepared)
        return prepared.get();
    auto files = std::make_unique<PreparedFiles>();
    if (!files->dir.isValid())
        return ioError(QStringLiteral("cannot create a temporary folder"));
    for (TableScope scope : {TableScope::Company, TableScope::Work, TableScope::System})
        if (auto s = prepareScope(files->dir.path(), scope); !s)
            return s.error().within(QStringLiteral("preparing the template databases"));
    prepared = std::move(files);
    return prepared.get();
}

// --- Laying down one database file ---

// Copies the prepared file of `scope` into `targetDir` under a temporary name, lets `finish`
// write the per-installation values, then moves it to its real name.
template <typename Finish>
core::Status layDown(TableScope scope, const QString& targetDir, Finish finish) {
    auto prepared = preparedFiles();
    if (!prepared)
        return prepared.error();
    if (!QDir().mkpath(targetDir))
        return ioError(QStringLiteral("cannot create the folder %1").arg(targetDir));
    // The staging folder lies inside `targetDir`, so the final rename stays on one file system.
    // Its destructor removes the folder and anything left in it on every early return, so a failed
    // part leaves no file behind.
    QTemporaryDir staging(QDir(targetDir).filePath(QStringLiteral(".staging-XXXXXX")));
    if (!staging.isValid())
        return ioError(QStringLiteral("cannot write in the folder %1").arg(targetDir));
    const QString staged = QDir(staging.path()).filePath(fileNameOf(scope));
    if (!QFile::copy((*prepared)->path(scope), staged))
        return ioError(QStringLiteral("cannot write %1").arg(staged));
    // Grants read and write to owner and group and read to others on the copy before it is opened
    // for writing.
    QFile::setPermissions(staged, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                      QFile::WriteGroup | QFile::ReadOther);
    {
        auto db = Database::open(scope, staging.path());
        if (!db)
            return db.error();
        if (auto s = finish(*db); !s)
            return s;
    }
    const QString target = QDir(targetDir).filePath(fileNameOf(scope));
    // QFile::rename does not overwrite, so a file that appeared at the target meanwhile makes this
    // step fail instead of being replaced.
    if (!QFile::rename(staged, target))
        return ioError(QStringLiteral("cannot create %1").arg(target));
    return {};
}

// Writes the per-installation values of a copied template company inside one transaction; any
// failing step returns before commit.
core::Status finishCompany(Database& db, const QVariantMap& acParam, const QString& password,
                           const std::function<core::Status(Database&)>& more) {
    const TemplateSettings settings = templateSettings();
    Transaction tx(db);
    if (auto s = tx.begin(); !s)
        return s;
    // An empty condition map applies `acParam` to every AcParam row.
    if (auto s = db.update(QStringLiteral("AcParam"), acParam, {}); !s)
        return s;
    // An empty password takes the template's demo password; either way only the hash from
    // hashPassword is stored.
    const QString plain = password.isEmpty() ? settings.demoPassword : password;
    int affected = 0;
    if (auto s = db.update(QStringLiteral("User"), {{QStringLiteral("PsWd"), hashPassword(plain)}},
                           {{QStringLiteral("ID"), settings.demoUserId}}, &affected);
        !s)
        return s;
    // Exactly one row must change. Zero means the template lacks the demo user, and the
    // transaction is left uncommitted.
    if (affected != 1)
        return core::Error{core::ErrorCode::Invalid,
                           QStringLiteral("the template has no user %1").arg(settings.demoUserId)};
    // The optional `more` callback writes in the same transaction, so its failure also keeps the
    // file from being committed.
    if (more)
        if (auto s = more(db); !s)
            return s;
    return tx.commit();
}

// Registers the template company in the system registry, with the creation date written as eight
// digits: year, month, day.
core::Status finishSystem(Database& db, QDate today) {
    const TemplateSettings settings = templateSettings();
    CompanyRecord record;
    record.ID = settings.companyId;
    record.Name = settings.companyName;
    record.Directory = settings.companyDirectory;
    record.Cdate = today.toString(QStringLiteral("yyyyMMdd"));
    return CompanyStore(db).add(record);
}

// Work databases need no per-installation values.
core::Status nothingToFinish(Database&) {
    return {};
}

// Server addresses compare as trimmed text. File paths are made absolute and cleaned first, so
// "x/../Temp" and "Temp" match when resolved from the same working directory.
bool samePath(const QString& a, const QString& b) {
    if (isServerAddress(a) || isServerAddress(b))
        return a.trimmed() == b.trimmed();
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// The template company on a server: copied there from its directory, the registry record
// pointed at it, the directory removed (one copy of the company, not two). Returns false
// when the registry already points at that server database.
core::Result<bool> moveTemplateToServer(const QString& dir, const QString& server) {
    if (!isServerAddress(server))
        return core::Error{core::ErrorCode::Invalid,
                           QStringLiteral("%1 is no postgresql:// address").arg(server)};
    auto system = Database::openSystem(systemDirectoryIn(dir));
    if (!system)
        return system.error();
    CompanyStore registry(*system);
    const QString id = templateSettings().companyId;
    auto record = registry.find(id);
    if (!record)
        return record.error();
    if (!*record)
        return core::Error{core::ErrorCode::NotFound,
                           QStringLiteral("the registry has no company %1").arg(id)};
    // Already pointing at this server: nothing is copied and the directory is left alone.
    if ((*record)->Directory.trimmed() == server)
        return false;
    // Copies first, then rewrites the registry record, and removes the local directory only after
    // both have succeeded.
    if (auto s = copyCompany(templateCompanyIn(dir), server); !s)
        return s.error();
    CompanyRecord changed = **record;
    changed.Directory = server;
    if (auto s = registry.change(changed); !s)
        return s.error();
    QDir(templateCompanyIn(dir)).removeRecursively();
    return true;
}

} // namespace

QString systemDirectoryIn(const QString& dir) {
    return QDir(dir).filePath(QStringLiteral("SysData"));
}
QString templateCompanyIn(const QString& dir) {
    return QDir(dir).filePath(QStringLiteral("DB/Comp1"));
}
QString workDirectoryIn(const QString& dir) {
    return QDir(dir).filePath(QStringLiteral("Temp"));
}

core::Status layDownTemplateCompany(const QString& dir, const QVariantMap& acParam,
                                    const QString& adminPassword,
                                    const std::function<core::Status(Database&)>& more) {
    return layDown(TableScope::Company, dir,
                   [&](Database& db) { return finishCompany(db, acParam, adminPassword, more); });
}

// The empty-text test comes first because an empty path would otherwise resolve to the working
// directory.
core::Status useInstallation(const QString& dirText) {
    const QString dir = QDir::cleanPath(QFileInfo(dirText.trimmed()).absoluteFilePath());
    if (dirText.trimmed().isEmpty() ||
        !QFileInfo::exists(QDir(systemDirectoryIn(dir)).filePath(systemFileName())))
        return core::Error{core::ErrorCode::NotFound,
                           QStringLiteral("%1 不是安裝資料夾 (沒有 SysData/%2)")
                               .arg(QDir::toNativeSeparators(dir), systemFileName())};
    auto config = EngineConfig::load();
    if (!config)
        return config.error();
    // Works on a copy, so the loaded configuration is changed only through the final save. The
    // system alias is set first so that readRegistry reads this installation's registry.
    EngineConfig probe = *config;
    probe.setAlias(QString::fromUtf16(kAliasSystem), systemDirectoryIn(dir));
    auto registry = readRegistry(probe);
    if (!registry)
        return registry.error();
    QString templateData;
    // The template's record wins; without one, the first company with a directory is used. For
    // example, [C2 → X, template → Y] gives Y, and [C2 → X, C3 → Z] gives X.
    for (const RegisteredCompany& c : registry->companies) {
        const bool isTemplate = c.record.ID.trimmed() == templateSettings().companyId;
        if (!c.directory.isEmpty() && (isTemplate || templateData.isEmpty()))
            templateData = c.directory;
    }
    // With no usable registry entry, AccData falls back to <dir>/DB/Comp1.
    if (templateData.isEmpty())
        templateData = templateCompanyIn(dir);
    if (!QFileInfo::exists(QDir(workDirectoryIn(dir)).filePath(fileNameOf(TableScope::Work))))
        if (auto s = layDown(TableScope::Work, workDirectoryIn(dir), nothingToFinish); !s)
            return s;
    probe.setAlias(QString::fromUtf16(kAliasData), templateData);
    probe.setAlias(QString::fromUtf16(kAliasWork), workDirectoryIn(dir));
    // Saves all three aliases, even those that already held these paths.
    return probe.save();
}

core::Result<InstallOutcome> createInstallation(const QString& dirText,
                                                const QString& adminPassword, QDate today,
                                                const QString& companyDatabase) {
    // Checked before resolving, because an empty path would otherwise resolve to the working
    // directory.
    if (dirText.trimmed().isEmpty())
        return ioError(QStringLiteral("no installation folder given"));
    const QString dir = QDir::cleanPath(QFileInfo(dirText.trimmed()).absoluteFilePath());
    if (!QDir().mkpath(dir))
        return ioError(QStringLiteral("cannot create the folder %1").arg(dir));
    bool changed = false;

    struct Part {
        TableScope scope;
        QString dir;
        std::function<core::Status(Database&)> finish;
    };
    // Parts are laid down in this order: template company, work, then system. Each is skipped when
    // its file already exists.
    const Part parts[] = {
        {TableScope::Company, templateCompanyIn(dir),
         [&](Database& db) {
             // NowY and CloseY both get the year of `today` as text.
             const QString year = QString::number(today.year());
             return finishCompany(
                 db, {{QStringLiteral("NowY"), year}, {QStringLiteral("CloseY"), year}},
                 adminPassword, {});
         }},
        {TableScope::Work, workDirectoryIn(dir), nothingToFinish},
        {TableScope::System, systemDirectoryIn(dir),
         [&](Database& db) { return finishSystem(db, today); }},
    };
    const QString server = companyDatabase.trimmed();
    // Taken before the loop, this tells whether the registry existed before this run.
    const bool registered =
        QFileInfo::exists(QDir(systemDirectoryIn(dir)).filePath(systemFileName()));
    for (const Part& part : parts) {
        if (QFileInfo::exists(QDir(part.dir).filePath(fileNameOf(part.scope))))
            continue;
        // A template company already moved to its server is not laid down again.
        if (part.scope == TableScope::Company && !server.isEmpty() && registered)
            continue;
        if (auto s = layDown(part.scope, part.dir, part.finish); !s)
            return s.error();
        changed = true;
    }

    if (!server.isEmpty()) {
        auto moved = moveTemplateToServer(dir, server);
        if (!moved)
            return moved.error();
        // `moved` is false when the registry already pointed at this server.
        changed = changed || *moved;
    }

    auto config = EngineConfig::load();
    if (!config)
        return config.error();
    const std::pair<QString, QString> aliases[] = {
        {QString::fromUtf16(kAliasSystem), systemDirectoryIn(dir)},
        {QString::fromUtf16(kAliasData), server.isEmpty() ? templateCompanyIn(dir) : server},
        {QString::fromUtf16(kAliasWork), workDirectoryIn(dir)},
    };
    bool aliasesChanged = false;
    // An alias is rewritten only when it is missing or points elsewhere by samePath. The file is
    // saved only then, so a second run can report AlreadyThere.
    for (const auto& [name, path] : aliases) {
        const auto existing = config->alias(name);
        if (existing && samePath(existing->path, path))
            continue;
        config->setAlias(name, path);
        aliasesChanged = true;
    }
    if (aliasesChanged)
        if (auto s = config->save(); !s)
            return s.error();
    return changed || aliasesChanged ? InstallOutcome::Created : InstallOutcome::AlreadyThere;
}

core::Result<QStringList> copyMissingTemplateTables(const QString& templateDir,
                                                    const QString& targetDir) {
    // Opening the template first makes a missing template directory fail before the target is
    // touched.
    auto from = Database::openCompany(templateDir);
    if (!from)
        return from.error();
    if (!QFileInfo(targetDir.trimmed()).isDir())
        return core::Error{core::ErrorCode::NotFound,
                           QStringLiteral("the directory %1 does not exist").arg(targetDir)};
    // OpenMode::Create opens an existing company.db or creates an empty one, which then lacks
    // every table.
    auto to = Database::openCompany(targetDir, OpenMode::Create);
    if (!to)
        return to.error();
    auto missing = missingTables(*to);
    if (!missing)
        return missing.error();

    QList<const TableDef*> tables;
    for (const QString& name : *missing)
        tables << findTable(name);
    // Table creation and row copying share one transaction, so a failure leaves the target without
    // any of the new tables. A failing copy names its table in the error.
    Transaction tx(*to);
    if (auto s = tx.begin(); !s)
        return s.error();
    if (auto created = createMissing(*to, tables); !created)
        return created.error();
    for (const TableDef* t : tables)
        if (auto s = copyRows(*from, *to, *t); !s)
            return s.error().within(QStringLiteral("copying %1").arg(t->name));
    if (auto s = tx.commit(); !s)
        return s.error();
    return *missing;
}

} // namespace db
