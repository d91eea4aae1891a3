// newcompany.cpp: the checks, the laying down and the registration of addCompany().
// Invariants: those of newcompany.h, cited by number below.

#include "db/newcompany.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "db/companycopy.h"
#include "db/companyregistry.h"
#include "db/companystore.h"
#include "db/database.h"
#include "db/engineconfig.h"
#include "db/installation.h"
#include "db/serveraddress.h"

namespace db {

namespace {

core::Error invalid(const QString& text) {
    return core::Error{core::ErrorCode::Invalid, text};
}

// "7" and "07" give "07"; anything outside 1..12 is empty.
QString twoDigitMonth(const QString& text) {
    bool ok = false;
    const int month = text.trimmed().toInt(&ok);
    // The trimmed text must also be at most two characters, so "007" is refused even though it
    // reads as 7.
    if (!ok || text.trimmed().size() > 2 || month < 1 || month > 12)
        return {};
    // Pads to two digits with zeros, so 7 becomes "07" and 12 stays "12".
    return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

bool validYear(const QString& text) {
    bool ok = false;
    const int year = text.trimmed().toInt(&ok);
    // Exactly four characters are required, so "02024" is refused although it reads as 2024.
    return ok && text.trimmed().size() == 4 && year >= kFirstCompanyYear &&
           year <= kLastCompanyYear;
}

// A path that does not exist counts as empty, because the folder will be made there. A plain file
// is not empty, and hidden and system entries make a folder non-empty.
bool isEmptyFolder(const QString& dir) {
    const QFileInfo info(dir);
    if (!info.exists())
        return true;
    return info.isDir() &&
           QDir(dir).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Compares IDs without surrounding spaces and without letter case, so " a01" finds "A01". Returns
// the first match as a pointer into `registry.companies`, which is valid only while `registry`
// lives.
const RegisteredCompany* registered(const Registry& registry, const QString& id) {
    for (const RegisteredCompany& c : registry.companies)
        if (c.record.ID.trimmed().compare(id.trimmed(), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// The chart of accounts of the company at `fromDir` in place of the template's (accounts
// only: groups and accounts, no balances), inside the caller's transaction.
core::Status takeChart(Database& to, const QString& fromDir) {
    auto from = Database::openCompany(fromDir);
    if (!from)
        return from.error();
    // Each table is emptied in `to` before the source rows are copied, so the template's rows are
    // replaced rather than mixed with the copied ones.
    for (const char* name : {"AcSBJH", "AcSBJD"}) {
        const TableDef* table = findTable(QLatin1String(name));
        if (auto q = to.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(name))); !q)
            return q.error();
        if (auto s = copyRows(*from, to, *table); !s)
            return s.error().within(QStringLiteral("copying the chart of accounts"));
    }
    return {};
}

// Where the company's database goes, checked to be free (1).
struct Target {
    QString stored;   // the record's Directory
    QString location; // the folder or server address to lay down into
    bool server = false;
    bool folderMade = false; // the folder did not exist before
};

// There are three cases: a server address is stored and used as given, with no folder check; an
// empty directory gives a relative stored form and a location under the installation root; any
// other text is made absolute and cleaned. For example, ID " A01 " with no directory gives stored
// "\DB\A01" and location "<root>/DB/A01".
core::Result<Target> targetOf(const Registry& registry, const NewCompany& c) {
    Target t;
    const QString given = c.directory.trimmed();
    if (isServerAddress(given)) {
        if (auto address = parseServerAddress(given); !address)
            return address.error();
        t.stored = t.location = given;
        t.server = true;
        return t; // a server database holding a company is refused by the copy
    }
    if (given.isEmpty()) {
        t.stored = QStringLiteral("\\DB\\") + c.id.trimmed();
        t.location =
            QDir(registry.installationRoot).filePath(QStringLiteral("DB/") + c.id.trimmed());
    } else {
        t.stored = t.location = QDir::cleanPath(QFileInfo(given).absoluteFilePath());
    }
    if (!isEmptyFolder(t.location))
        return invalid(QStringLiteral("資料夾 %1 不是空的").arg(t.location));
    // Recorded after the emptiness check, which lets a missing path through. Only a folder made
    // here is removed on failure; an existing empty folder is kept.
    t.folderMade = !QFileInfo::exists(t.location);
    return t;
}

core::Status layDown(const Target& t, const QVariantMap& acParam, const NewCompany& c,
                     const QString& chartDir) {
    // Runs inside the laying-down transaction. The chart is replaced first, then the caller's
    // `fill` writes its rows; either failure aborts the whole database.
    auto more = [&](Database& db) -> core::Status {
        if (!chartDir.isEmpty())
            if (auto s = takeChart(db, chartDir); !s)
                return s;
        return c.fill ? c.fill(db) : core::Status{};
    };
    if (!t.server)
        return layDownTemplateCompany(t.location, acParam, c.adminPassword, more);
    // A server company is made aside and copied over in one transaction.
    QTemporaryDir aside;
    if (!aside.isValid())
        return core::Error{core::ErrorCode::Io, QStringLiteral("cannot create a temporary folder")};
    if (auto s = layDownTemplateCompany(aside.path(), acParam, c.adminPassword, more); !s)
        return s;
    return copyCompany(aside.path(), t.location);
}

// Takes a laid-down database away again (2).
void takeAway(const Target& t) {
    // For a server, every company table is emptied and each failure is ignored; if the database
    // cannot be opened, nothing is done.
    if (t.server) {
        if (auto db = Database::openCompany(t.location))
            for (const TableDef* table : tablesOf(TableScope::Company))
                (void)db->exec(QStringLiteral("DELETE FROM %1").arg(table->name));
        return;
    }
    // A folder made for this company goes entirely; in a folder that already existed, only the
    // company's database file is removed.
    if (t.folderMade)
        QDir(t.location).removeRecursively();
    else
        QFile::remove(QDir(t.location).filePath(fileNameOf(TableScope::Company)));
}

core::Status checkNames(const QString& id, const QString& name) {
    // Trimmed first, so an ID or name of spaces alone is blank.
    if (id.trimmed().isEmpty())
        return invalid(QStringLiteral("請輸入公司代號"));
    if (name.trimmed().isEmpty())
        return invalid(QStringLiteral("請輸入公司名稱"));
    return {};
}

// The registry a checked record goes into, refusing a registered ID (1).
core::Result<Registry> registryFor(const EngineConfig& config, const QString& id) {
    // The registry is read fresh on every call, so the duplicate check sees records added since
    // the last call.
    auto registry = readRegistry(config);
    if (!registry)
        return registry.error();
    if (const RegisteredCompany* same = registered(*registry, id))
        return core::Error{core::ErrorCode::KeyViolation,
                           QStringLiteral("公司代號 %1 已經登錄").arg(same->record.ID.trimmed())};
    return registry;
}

core::Status registerRecord(const Registry& registry, const QString& id, const QString& name,
                            const QString& directory, QDate today, const QString& user) {
    CompanyRecord record;
    record.ID = id.trimmed();
    record.Name = name.trimmed();
    record.Directory = directory;
    // Stored as eight digits: year, month, day.
    record.Cdate = today.toString(QStringLiteral("yyyyMMdd"));
    record.Cuser = user.trimmed();
    auto system = Database::openSystem(registry.systemDirectory);
    if (!system)
        return system.error();
    return CompanyStore(*system).add(record);
}

} // namespace

core::Status checkNewCompanyValues(const NewCompany& c) {
    // Checks run in this order: ID, name, month, year. Only the first failure is returned.
    if (auto s = checkNames(c.id, c.name); !s)
        return s;
    if (twoDigitMonth(c.startMonth).isEmpty())
        return invalid(QStringLiteral("年度開始月份須在 01 到 12 之間"));
    if (!validYear(c.year))
        return invalid(QStringLiteral("會計年度須在 %1 到 %2 之間")
                           .arg(kFirstCompanyYear)
                           .arg(kLastCompanyYear));
    return {};
}

core::Result<QString> addCompany(const EngineConfig& config, const NewCompany& c, QDate today) {
    // (1) the values
    if (auto s = checkNewCompanyValues(c); !s)
        return s.error();
    // Cannot be empty here, because `checkNewCompanyValues` already accepted the month.
    const QString month = twoDigitMonth(c.startMonth);
    // (1) the registry, the chart's source and the target
    auto registry = registryFor(config, c.id);
    if (!registry)
        return registry.error();
    QString chartDir;
    if (!c.chartFrom.trimmed().isEmpty()) {
        // The chart's source must be registered and have a directory; otherwise the call fails
        // before any target is examined or written.
        const RegisteredCompany* source = registered(*registry, c.chartFrom);
        if (!source || source->directory.isEmpty())
            return core::Error{core::ErrorCode::NotFound,
                               QStringLiteral("沒有登錄公司 %1").arg(c.chartFrom.trimmed())};
        chartDir = source->directory;
    }
    // The target is examined only after the ID is known to be free, so a duplicate ID is reported
    // rather than a busy folder.
    auto target = targetOf(*registry, c);
    if (!target)
        return target.error();

    const QString year = c.year.trimmed();
    // For example, month "7" and year "2024" give NowY = CloseY = "2024", StartM = CloseM = "07"
    // and Year = 2. Month "01" gives Year = 1.
    const QVariantMap acParam{
        {QStringLiteral("NowY"), year},
        {QStringLiteral("CloseY"), year},
        {QStringLiteral("StartM"), month},
        {QStringLiteral("CloseM"), month},
        {QStringLiteral("Year"), month == QStringLiteral("01") ? 1 : 2}, // (3)
    };
    if (auto s = layDown(*target, acParam, c, chartDir); !s) {
        // For a server target or an existing folder, nothing is removed here.
        if (target->folderMade)
            QDir(target->location).removeRecursively();
        return s.error();
    }

    // (2) registered after the database is whole
    if (auto s = registerRecord(*registry, c.id, c.name, target->stored, today, c.createdBy); !s) {
        takeAway(*target);
        return s.error();
    }
    // Returns the stored form: "\DB\<ID>" for the default place or the address for a server, not
    // the resolved location.
    return target->stored;
}

core::Status checkServerCompanyValues(const QString& id, const QString& name,
                                      const QString& address) {
    if (auto s = checkNames(id, name); !s)
        return s;
    // The prefix test gives its own message; the full parse below then reports the address's
    // detailed error.
    if (!isServerAddress(address.trimmed()))
        return invalid(QStringLiteral("%1 不是 postgresql:// 位址").arg(address.trimmed()));
    if (auto parsed = parseServerAddress(address.trimmed()); !parsed)
        return parsed.error();
    return {};
}

core::Result<QString> registerServerCompany(const EngineConfig& config, const QString& id,
                                            const QString& name, const QString& address,
                                            QDate today) {
    if (auto s = checkServerCompanyValues(id, name, address); !s)
        return s.error();
    auto registry = registryFor(config, id);
    if (!registry)
        return registry.error();
    const QString server = address.trimmed();
    auto company = Database::openCompany(server);
    if (!company)
        return company.error();
    auto param = company->exec(QStringLiteral("SELECT COUNT(*) FROM AcParam"));
    // A failed query, a missing row or a count of zero all give NotFound, so an empty or foreign
    // database is never registered.
    if (!param || !param->next() || param->value(0).toInt() == 0)
        return core::Error{core::ErrorCode::NotFound,
                           QStringLiteral("%1 沒有公司資料").arg(server)};
    // Passes an empty user because this path has no creator to record.
    if (auto s = registerRecord(*registry, id, name, server, today, {}); !s)
        return s.error();
    return server;
}

} // namespace db
