#pragma once
// companystore.h: the records of the company registry `Company` in the system database.
// Invariants:
//   (1) all() returns the records in ID order, as company selection reads them.
//   (2) find() matches the ID without regard to letter case.
//   (3) Writes go through Database::insert/update/remove, so the storage rules hold: a
//       duplicate ID is ErrorCode::KeyViolation (9729), an empty ID, Name or Directory
//       ErrorCode::RequiredMissing (9732), an over-wide field ErrorCode::TooWide.
// Directory resolution of a record: db/companyregistry.h.

#include <optional>

#include <QList>
#include <QString>
#include <QVariantMap>

#include "core/result.h"

class QSqlQuery;

namespace db {

class Database;

struct CompanyRecord {
    QString ID;
    QString Name;
    QString Directory; // as stored: "\DB\Comp1" or an absolute path
    QString Tel;
    QString Fax;
    QString Uniform;
    QString TaxNum;
    QString Email;
    QString Addr;
    QString Name1;
    QString Addr1;
    QString Cdate;
    QString Cuser;
    QString Udate;
    QString Uuser;

    QVariantMap toRow() const;
    static CompanyRecord fromQuery(const QSqlQuery& query);
};

class CompanyStore {
public:
    explicit CompanyStore(Database& system) : m_db(system) {}

    core::Result<QList<CompanyRecord>> all() const;
    core::Result<std::optional<CompanyRecord>> find(const QString& id) const;
    core::Status add(const CompanyRecord& record);
    // Rewrites the record with the same ID (exact); a missing one is ErrorCode::NotFound.
    core::Status change(const CompanyRecord& record);
    // Removes the record with the same ID (exact); a missing one is ErrorCode::NotFound.
    core::Status remove(const QString& id);

private:
    Database& m_db;
};

} // namespace db
