// database.cpp: opening company, work and system databases, running statements and writing
// catalogue rows under the storage rules.
// Invariants:
//   (1) Every Database owns exactly one Qt connection, named uniquely, removed when the
//       object goes; a moved-from Database owns none.
//   (2) Every connection has the busy timeout, so a lock held by another workstation is
//       waited for before a statement fails.
//   (3) A company connection runs in write-ahead-log mode with synchronous FULL
//       (db/journalmode.h) from the moment open() returns it, and only on a local disk.
//   (4) A write through insert()/update()/remove() reaches the engine only after every one
//       of its values passed storedValue() (db/fieldrules.h); a refused row changes nothing.
// Statement texts of the row writers: rowstore.cpp. Error mapping: sqlerror.cpp.

#include "db/database.h"

#include <algorithm>
#include <atomic>
#include <functional>

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

#include "db/engineconfig.h"
#include "db/fieldrules.h"
#include "db/journalmode.h"
#include "db/rowstore.h"
#include "db/serveraddress.h"
#include "db/sqlerror.h"

namespace db {

namespace {

constexpr int kBusyTimeoutMs = 30'000;
constexpr int kConnectTimeoutSeconds = 10;
// The one-row table that holds a server database's schema version (db/schema.h).
constexpr auto kSchemaVersionTable = "schema_version";

QString nextConnectionName() {
    static std::atomic<quint64> counter{0};
    return QStringLiteral("ledgora-db-%1").arg(++counter);
}

core::Error notFound(const QString& text) {
    return core::Error{core::ErrorCode::NotFound, text};
}
core::Error invalid(const QString& text) {
    return core::Error{core::ErrorCode::Invalid, text};
}

core::Result<const TableDef*> tableOf(const QString& name) {
    const TableDef* table = findTable(name);
    if (!table)
        return invalid(QStringLiteral("unknown table %1").arg(name));
    return table;
}

// The catalogue fields named by `values` with their stored values, in the map's order.
struct CheckedValues {
    QStringList fields;
    QVariantList values;
};

core::Result<CheckedValues> checkValues(const TableDef& table, const QVariantMap& values) {
    CheckedValues checked;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const FieldDef* field = table.field(it.key());
        if (!field)
            return invalid(QStringLiteral("table %1 has no field %2").arg(table.name, it.key()));
        auto stored = storedValue(table, *field, it.value());
        if (!stored)
            return stored.error();
        checked.fields << field->name;
        checked.values << *stored;
    }
    return checked;
}

// Condition values are compared with stored text, which never has trailing blanks.
core::Result<CheckedValues> checkWhere(const TableDef& table, const QVariantMap& where) {
    if (where.isEmpty() && !table.primaryKey.isEmpty())
        return invalid(QStringLiteral("refused to change every row of %1 at once").arg(table.name));
    CheckedValues checked;
    for (auto it = where.cbegin(); it != where.cend(); ++it) {
        const FieldDef* field = table.field(it.key());
        if (!field)
            return invalid(QStringLiteral("table %1 has no field %2").arg(table.name, it.key()));
        QVariant value = it.value();
        if (field->isText()) {
            QString text = value.toString();
            while (text.endsWith(u' '))
                text.chop(1);
            value = text;
        }
        checked.fields << field->name;
        checked.values << value;
    }
    return checked;
}

core::Result<QSqlQuery> run(Database& db, const QString& statement, const QVariantList& values,
                            const QVariantList& whereValues) {
    QVariantMap binds;
    for (int i = 0; i < values.size(); ++i)
        binds.insert(valueParameter(i), values[i]);
    for (int i = 0; i < whereValues.size(); ++i)
        binds.insert(whereParameter(i), whereValues[i]);
    return db.exec(statement, binds);
}

} // namespace

QString companyFileName() {
    return QStringLiteral("company.db");
}
QString workFileName() {
    return QStringLiteral("work.db");
}
QString systemFileName() {
    return QStringLiteral("system.db");
}

QString fileNameOf(TableScope scope) {
    switch (scope) {
    case TableScope::Company:
        return companyFileName();
    case TableScope::Work:
        return workFileName();
    case TableScope::System:
        return systemFileName();
    }
    return companyFileName();
}

QString quoted(QStringView identifier) {
    QString text = identifier.toString().toLower();
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

// --- Opening ---

Database::Database(QSqlDatabase db, QString directory, TableScope scope)
    : m_db(std::move(db)), m_directory(std::move(directory)), m_scope(scope) {}

Database::Database(Database&& other) noexcept
    : m_db(std::move(other.m_db)), m_directory(std::move(other.m_directory)),
      m_scope(other.m_scope), m_enclosed(other.m_enclosed),
      m_enclosingSpoiled(other.m_enclosingSpoiled), m_inTransaction(other.m_inTransaction) {
    other.m_db = QSqlDatabase();
}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        release();
        m_db = std::move(other.m_db);
        m_directory = std::move(other.m_directory);
        m_scope = other.m_scope;
        m_enclosed = other.m_enclosed;
        m_enclosingSpoiled = other.m_enclosingSpoiled;
        m_inTransaction = other.m_inTransaction;
        other.m_db = QSqlDatabase();
    }
    return *this;
}

Database::~Database() {
    release();
}

void Database::release() {
    const QString name = m_db.connectionName();
    if (name.isEmpty())
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

core::Result<Database> Database::open(TableScope scope, const QString& dir, OpenMode mode) {
    const QString trimmed = dir.trimmed();
    if (trimmed.isEmpty())
        return notFound(QStringLiteral("no database directory given"));
    if (isServerAddress(trimmed))
        return openServer(scope, trimmed, mode);
    const QFileInfo dirInfo(trimmed);
    if (!dirInfo.isDir())
        return notFound(QStringLiteral("the directory %1 does not exist").arg(trimmed));
    const QString file = QDir(trimmed).filePath(fileNameOf(scope));
    if (mode != OpenMode::Create && !QFileInfo::exists(file))
        return notFound(
            QStringLiteral("the directory %1 holds no %2").arg(trimmed, fileNameOf(scope)));

    if (scope == TableScope::Company)
        if (auto local = requireLocalDisk(dirInfo.absoluteFilePath()); !local)
            return local.error();

    // The Database holds the only handle, so removing the connection later finds it unused.
    Database db(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nextConnectionName()),
                dirInfo.absoluteFilePath(), scope);
    db.m_db.setDatabaseName(file);
    db.m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!db.m_db.open())
        return sqlError(QStringLiteral("open %1").arg(file), db.m_db.lastError());
    if (scope == TableScope::Company)
        if (auto logged = useWriteAheadLog(db); !logged)
            return logged.error();
    return db;
}

// --- Server databases ---

namespace {

bool wantsPassword(const QSqlError& e) {
    const QString t = e.text();
    return t.contains(u"no password supplied") || t.contains(u"password authentication failed");
}

bool missingDatabase(const QSqlError& e) {
    return e.text().contains(u"does not exist");
}

QSqlDatabase serverConnection(const ServerAddress& a) {
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nextConnectionName());
    if (!a.host.isEmpty())
        c.setHostName(a.host);
    if (a.port > 0)
        c.setPort(a.port);
    if (!a.user.isEmpty())
        c.setUserName(a.user);
    c.setDatabaseName(a.database);
    c.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(kConnectTimeoutSeconds));
    if (auto remembered = rememberedServerPassword(a))
        c.setPassword(*remembered);
    return c;
}

// Opens the connection, asking for the password once when the server wants one that
// neither ~/.pgpass nor PGPASSWORD supplied.
bool openAskingPassword(QSqlDatabase& c, const ServerAddress& a) {
    if (c.open())
        return true;
    if (!wantsPassword(c.lastError()))
        return false;
    const auto password = askServerPassword(a);
    if (!password)
        return false;
    c.setPassword(*password);
    if (!c.open())
        return false;
    rememberServerPassword(a, *password);
    return true;
}

// Runs one statement about the address's database on the server's maintenance database (the
// `postgres` database every cluster has); `statement` gets the database's quoted name, which
// passed the address check.
core::Status onMaintenanceDatabase(const QString& addressText,
                                   const std::function<QString(const QString&)>& statement) {
    auto address = parseServerAddress(addressText);
    if (!address)
        return address.error();
    auto admin = Database::open(
        TableScope::Work, address->withDatabase(QStringLiteral("postgres")).text(), OpenMode::AsIs);
    if (!admin)
        return admin.error();
    auto done = admin->exec(statement(quoted(address->database)));
    if (!done)
        return done.error();
    return {};
}

} // namespace

core::Status createServerDatabase(const QString& addressText) {
    // One encoding on every server; text columns carry the byte-order collation themselves,
    // and the database's own C locale gives bound values and literals the same: byte order,
    // and upper() folding ASCII letters only, as on SQLite, whatever the cluster's locale.
    return onMaintenanceDatabase(addressText, [](const QString& name) {
        return QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE "
                              "'C' LC_CTYPE 'C'")
            .arg(name);
    });
}

core::Status dropServerDatabase(const QString& addressText) {
    return onMaintenanceDatabase(addressText, [](const QString& name) {
        return QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name);
    });
}

core::Result<Database> Database::openServer(TableScope scope, const QString& text, OpenMode mode) {
    auto address = parseServerAddress(text);
    if (!address)
        return address.error();
    Database db(serverConnection(*address), address->text(), scope);
    if (!openAskingPassword(db.m_db, *address)) {
        const QSqlError failure = db.m_db.lastError();
        if (mode == OpenMode::Create && missingDatabase(failure)) {
            db.release();
            if (auto s = createServerDatabase(text); !s)
                return s.error();
            return openServer(scope, text, OpenMode::AsIs);
        }
        if (missingDatabase(failure))
            return notFound(QStringLiteral("the server holds no database %1").arg(address->text()));
        return sqlError(QStringLiteral("open %1").arg(address->text()), failure);
    }
    if (mode == OpenMode::MustExist &&
        !db.m_db.tables().contains(QLatin1String(kSchemaVersionTable)))
        return notFound(QStringLiteral("the database %1 holds no company").arg(address->text()));
    // A lock held by another workstation is waited for as long as on a directory company.
    auto timeout = db.exec(QStringLiteral("SELECT set_config('lock_timeout', :ms, false)"),
                           {{QStringLiteral("ms"), QString::number(kBusyTimeoutMs)}});
    if (!timeout)
        return timeout.error();
    return db;
}

core::Result<Database> Database::openCompany(const QString& dir, OpenMode mode) {
    return open(TableScope::Company, dir, mode);
}

core::Result<Database> Database::openWork(const QString& dir, OpenMode mode) {
    return open(TableScope::Work, dir, mode);
}

core::Result<Database> Database::openSystem(const QString& dir, OpenMode mode) {
    return open(TableScope::System, dir, mode);
}

core::Result<Database> Database::openAlias(const QString& alias, const QString& pathOverride) {
    auto config = EngineConfig::load();
    if (!config)
        return config.error();
    auto dir = config->aliasDirectory(alias);
    if (!dir)
        return dir.error();
    TableScope scope = TableScope::Company;
    if (alias.compare(QString::fromUtf16(kAliasSystem), Qt::CaseInsensitive) == 0)
        scope = TableScope::System;
    else if (alias.compare(QString::fromUtf16(kAliasWork), Qt::CaseInsensitive) == 0)
        scope = TableScope::Work;
    return open(scope, pathOverride.trimmed().isEmpty() ? *dir : pathOverride, OpenMode::MustExist);
}

bool Database::isSqlite() const {
    return m_db.driverName() == u"QSQLITE";
}

core::Status Database::lockKey(const QString& key) {
    // SQLite's BEGIN IMMEDIATE already lets one writer in at a time.
    if (isSqlite())
        return {};
    auto locked = exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtextextended(:key, 0))"),
                       {{QStringLiteral("key"), key}});
    if (!locked)
        return locked.error();
    return {};
}

QString Database::beginStatement() const {
    return isSqlite() ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

// --- Statements ---

core::Result<QSqlQuery> Database::exec(const QString& statement, const QVariantMap& binds) {
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (binds.isEmpty() && isServer()) {
        // A server prepares only plain queries; DDL and transaction control run as they are
        // (without values there is nothing to bind).
        if (!query.exec(statement))
            return sqlError(statement, query.lastError());
        return query;
    }
    if (!query.prepare(statement))
        return sqlError(statement, query.lastError());
    for (auto it = binds.cbegin(); it != binds.cend(); ++it) {
        const QString name = it.key().startsWith(u':') ? it.key() : u':' + it.key();
        query.bindValue(name, it.value());
    }
    if (!query.exec())
        return sqlError(statement, query.lastError());
    return query;
}

// --- Row writers ---

namespace {

// Every field of the table in catalogue order with its stored value: the given one, or the
// empty value of an absent field (which a required field may not be).
core::Result<QVariantList> rowValues(const TableDef& table, const QVariantMap& row) {
    const auto given = checkValues(table, row);
    if (!given)
        return given.error();
    QVariantList values;
    for (const FieldDef& field : table.fields) {
        const qsizetype i = given->fields.indexOf(field.name);
        if (i < 0) {
            // A required field must be named; an absent one is as empty as an empty one.
            auto stored = storedValue(table, field, QVariant());
            if (!stored)
                return stored.error();
        }
        values << (i >= 0 ? given->values[i] : emptyValue(field));
    }
    return values;
}

// Parameters of one statement: the smallest limit an SQLite build may have.
constexpr int kParametersPerStatement = 999;

} // namespace

core::Result<qint64> Database::insert(const QString& tableName, const QVariantMap& row) {
    const auto table = tableOf(tableName);
    if (!table)
        return table.error();
    const auto values = rowValues(**table, row);
    if (!values)
        return values.error();
    auto query = run(*this, insertStatement(**table, (*table)->fieldNames()), *values, {});
    if (!query)
        return query.error();
    // The server driver would ask lastval(), whose failure ends the open transaction.
    return isSqlite() ? query->lastInsertId().toLongLong() : 0;
}

core::Status Database::insertRows(const QString& tableName, const QList<QVariantMap>& rows) {
    const auto table = tableOf(tableName);
    if (!table)
        return table.error();
    const QStringList fields = (*table)->fieldNames();
    const int perStatement =
        std::max(1, kParametersPerStatement / std::max(1, static_cast<int>(fields.size())));
    for (qsizetype first = 0; first < rows.size(); first += perStatement) {
        const int count = static_cast<int>(std::min<qsizetype>(perStatement, rows.size() - first));
        QVariantList values;
        for (int r = 0; r < count; ++r) {
            const auto row = rowValues(**table, rows[first + r]);
            if (!row)
                return row.error();
            values << *row;
        }
        auto query = run(*this, insertStatement(**table, fields, count), values, {});
        if (!query)
            return query.error();
    }
    return {};
}

core::Status Database::update(const QString& tableName, const QVariantMap& values,
                              const QVariantMap& where, int* affected) {
    const auto table = tableOf(tableName);
    if (!table)
        return table.error();
    const auto set = checkValues(**table, values);
    if (!set)
        return set.error();
    const auto cond = checkWhere(**table, where);
    if (!cond)
        return cond.error();
    if (set->fields.isEmpty()) {
        if (affected)
            *affected = 0;
        return {};
    }
    auto query =
        run(*this, updateStatement(**table, set->fields, cond->fields), set->values, cond->values);
    if (!query)
        return query.error();
    if (affected)
        *affected = query->numRowsAffected();
    return {};
}

core::Status Database::remove(const QString& tableName, const QVariantMap& where, int* affected) {
    const auto table = tableOf(tableName);
    if (!table)
        return table.error();
    const auto cond = checkWhere(**table, where);
    if (!cond)
        return cond.error();
    auto query = run(*this, deleteStatement(**table, cond->fields), {}, cond->values);
    if (!query)
        return query.error();
    if (affected)
        *affected = query->numRowsAffected();
    return {};
}

} // namespace db
