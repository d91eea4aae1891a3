#pragma once
// database.h: one connection to a company, work or system database, and the engine rules
// every write through it keeps.
//
// Files: a company directory holds company.db, the work directory work.db, the system
// directory system.db (SQLite through QSQLITE). Statements of the subsystems live in their
// own *store.cpp files and run through exec(); insert(), update() and remove() write rows
// of catalogue tables (db/catalogue.h) with the storage rules applied:
//   - an unknown table or field is refused (ErrorCode::Invalid);
//   - text is trimmed of trailing blanks and never NULL (a missing text field is '');
//   - text wider than its field in Big5 bytes is refused (ErrorCode::TooWide, naming table
//     and field); a character Big5 cannot hold is refused (ErrorCode::NotBig5);
//   - an empty required field is refused with ErrorCode::RequiredMissing (9732);
//   - numbers are stored as doubles, short and long integers as integers (range checked),
//     logicals as 0/1; a missing number or logical is 0.
// Engine failures come back as Errors naming the statement, with the engine's text:
// a duplicate key is ErrorCode::KeyViolation (9729), a NOT NULL or CHECK failure (a
// required field) ErrorCode::RequiredMissing (9732), a lock held past the busy timeout
// (30 s, so a second workstation waits instead of failing) ErrorCode::Busy.
// A company database runs in write-ahead-log mode, synchronous FULL, and must lie on a local
// disk (db/journalmode.h).
// Codes are looked up without regard to case by writing upper(x) = upper(:v) in SQL; the
// catalogue gives the code fields upper() indexes so those look-ups do not scan.
//
// Servers: a `postgresql://` address (db/serveraddress.h) in place of a directory opens
// QPSQL instead. Names are created in folded (lower-case) form so that unquoted statements
// match, and quoted() quotes the folded name (SQLite ignores the case of names, so the same
// text serves both). insert() returns 0 there (no rowid); the busy timeout is lock_timeout.
// MustExist on a server requires the database to hold a company (its schema-version row
// table); Create makes a missing database (the login needs the CREATEDB right).
// Transactions: db/transaction.h. Schema creation: db/schema.h.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantMap>

#include "core/result.h"
#include "db/catalogue.h"

namespace db {

enum class OpenMode {
    MustExist, // the directory and the database file must both exist (ErrorCode::NotFound)
    Create,    // the directory must exist; a missing database file is created empty
               // (on a server: a missing database is created)
    AsIs,      // a server database as it stands, company or not (maintenance); a
               // directory as MustExist
};

// Database file names inside their directories.
QString companyFileName(); // "company.db"
QString workFileName();    // "work.db"
QString systemFileName();  // "system.db"
QString fileNameOf(TableScope scope);

// An identifier as generated SQL writes it, quoted and folded to lower case ("User" is a
// keyword on servers).
QString quoted(QStringView identifier);

// Creates or drops (with its connections) the database an address names, through the
// server's maintenance database `postgres`.
core::Status createServerDatabase(const QString& address);
core::Status dropServerDatabase(const QString& address);

class Database {
public:
    static core::Result<Database> openCompany(const QString& dir,
                                              OpenMode mode = OpenMode::MustExist);
    static core::Result<Database> openWork(const QString& dir, OpenMode mode = OpenMode::MustExist);
    static core::Result<Database> openSystem(const QString& dir,
                                             OpenMode mode = OpenMode::MustExist);
    static core::Result<Database> open(TableScope scope, const QString& dir,
                                       OpenMode mode = OpenMode::MustExist);
    // Opens the directory of an alias of the engine configuration (db/engineconfig.h):
    // AccSysData the system database, AccDataTemp the work database, any other alias a
    // company database. `pathOverride` replaces the alias's directory (the PATH parameter).
    // A missing alias or directory is ErrorCode::NotFound.
    static core::Result<Database> openAlias(const QString& alias, const QString& pathOverride = {});

    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    QSqlDatabase& sql() { return m_db; }
    const QString& directory() const { return m_directory; }
    TableScope scope() const { return m_scope; }
    bool isSqlite() const;
    bool isServer() const { return !isSqlite(); }

    // Holds `key` until the running transaction ends, so that writers needing the same key
    // (a voucher number series) take turns. A no-op on SQLite, whose transactions already
    // take the write lock at BEGIN.
    core::Status lockKey(const QString& key);

    // Prepares, binds by name (keys with or without the leading ':'), executes. The query
    // comes back positioned before its first row.
    core::Result<QSqlQuery> exec(const QString& statement, const QVariantMap& binds = {});

    // Writes one row; every field of the table gets a value (see the rules above). Returns
    // the new row's rowid.
    core::Result<qint64> insert(const QString& table, const QVariantMap& row);
    // Writes rows as insert() does, many to a statement (a copy of a whole table).
    core::Status insertRows(const QString& table, const QList<QVariantMap>& rows);
    // Sets `values` on the rows whose fields equal `where` exactly. An empty `where` is
    // allowed only for tables without a key (the one-record settings tables); `affected`
    // receives the number of rows changed.
    core::Status update(const QString& table, const QVariantMap& values, const QVariantMap& where,
                        int* affected = nullptr);
    // Deletes the rows whose fields equal `where` exactly (same empty-`where` rule).
    core::Status remove(const QString& table, const QVariantMap& where, int* affected = nullptr);

    // Statement text of the running transaction (db/transaction.h): BEGIN IMMEDIATE on SQLite.
    QString beginStatement() const;
    // Whether an EnclosingTransaction is open (db/transaction.h, which alone sets it).
    bool isEnclosed() const { return m_enclosed; }
    // True while a db::Transaction is open on this connection (a server accepts a nested
    // BEGIN with a mere warning, so the guard keeps count itself).
    bool inTransaction() const { return m_inTransaction; }

private:
    Database(QSqlDatabase db, QString directory, TableScope scope);
    static core::Result<Database> openServer(TableScope scope, const QString& address,
                                             OpenMode mode);
    void release();

    friend class Transaction;
    friend class EnclosingTransaction;

    QSqlDatabase m_db;
    QString m_directory;
    TableScope m_scope = TableScope::Company;
    bool m_enclosed = false;
    bool m_enclosingSpoiled = false; // a unit inside the enclosing transaction rolled back
    bool m_inTransaction = false;
};

} // namespace db
