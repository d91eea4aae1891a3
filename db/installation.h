#pragma once
// installation.h: laying down an installation and filling company directories from the
// template.
// An installation directory holds
//     SysData/system.db   the registry `Company` with one record (template.ini [Registry])
//     DB/Comp1/company.db the template company: every company table, the shipped rows of
//                         data/template/, NowY and CloseY the year of `today`, the demo
//                         user's password stored as a salted hash
//     Temp/work.db        the report work tables, empty
// and the engine configuration gets the aliases AccSysData, AccData and AccDataTemp.
// Invariants:
//   (1) Idempotent: a part that exists is never rewritten; running again on a complete
//       installation changes nothing and reports InstallOutcome::AlreadyThere.
//   (2) Each database file appears whole or not at all: it is prepared aside and moved in.
//   (3) The template databases are built once per process and copied, so creating an
//       installation costs a few file copies (tests rely on that; they also lower the
//       hashing cost with db::setPasswordIterations()).

#include <functional>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/result.h"

namespace db {

class Database;

enum class InstallOutcome { Created, AlreadyThere };

// Directory names inside an installation (as in the registry: "\DB\Comp1").
QString systemDirectoryIn(const QString& installationDir); // <dir>/SysData
QString templateCompanyIn(const QString& installationDir); // <dir>/DB/Comp1
QString workDirectoryIn(const QString& installationDir);   // <dir>/Temp

// Lays down what is missing of the installation at `dir` (created when missing) and points
// the three aliases of the engine configuration there. An empty `adminPassword` takes the
// template's demo password. A directory that cannot be created or written is
// ErrorCode::Io; nothing of a failed part stays behind.
// With `companyDatabase` (a postgresql:// address) the template company is kept on that
// server instead of in DB/Comp1: its registry record and the AccData alias hold the
// address, and a target database that already holds a company is refused.
core::Result<InstallOutcome> createInstallation(const QString& dir,
                                                const QString& adminPassword = {},
                                                QDate today = QDate::currentDate(),
                                                const QString& companyDatabase = {});

// Points the three aliases of the engine configuration at the existing installation `dir`
// (one whose SysData holds the registry): AccData at the template company's data (the
// registry's template record, else its first company), AccDataTemp at Temp, whose work
// database is laid down when missing. A folder without SysData/system.db is
// ErrorCode::NotFound and nothing changes.
core::Status useInstallation(const QString& dir);

// Lays down a whole template company database (every table, the shipped rows) in `dir`,
// created when missing, with `acParam` written into its AcParam record, the system user's
// password (empty: the template's demo password) and whatever `more` writes, all in one
// transaction before the file appears under its real name: a failure leaves no company.db.
core::Status layDownTemplateCompany(const QString& dir, const QVariantMap& acParam,
                                    const QString& adminPassword,
                                    const std::function<core::Status(Database&)>& more = {});

// Company settings: copies the company tables that `targetDir` lacks from the template
// company at `templateDir` (the AccData alias's directory), rows included; existing tables
// are never touched. A directory without company.db gets every table. One transaction. Returns the
// names of the tables copied (empty: nothing was missing). A missing template or target directory
// is ErrorCode::NotFound.
core::Result<QStringList> copyMissingTemplateTables(const QString& templateDir,
                                                    const QString& targetDir);

} // namespace db
