// companystore.cpp: statements on the company registry table `Company`.
// Invariants: those of companystore.h.

#include "db/companystore.h"

#include <QSqlQuery>

#include "db/database.h"

namespace db {

namespace {

const QString kTable = QStringLiteral("Company");
// The column order must match the reading order in CompanyRecord::fromQuery(), which reads by
// position.
const QString kAllInIdOrder = QStringLiteral(
    "SELECT ID, Name, Directory, Tel, Fax, Uniform, TaxNum, Email, Addr, Name1, Addr1, Cdate, "
    "Cuser, Udate, Uuser FROM Company ORDER BY ID");
// upper() on both sides makes the ID match ignore case. With ORDER BY ID, find() takes the same
// row each time if several IDs differ only in case.
const QString kById = QStringLiteral(
    "SELECT ID, Name, Directory, Tel, Fax, Uniform, TaxNum, Email, Addr, Name1, Addr1, Cdate, "
    "Cuser, Udate, Uuser FROM Company WHERE upper(ID) = upper(:id) ORDER BY ID");

core::Error missing(const QString& id) {
    return core::Error{core::ErrorCode::NotFound,
                       QStringLiteral("company %1 is not in the registry").arg(id)};
}

} // namespace

QVariantMap CompanyRecord::toRow() const {
    return {{QStringLiteral("ID"), ID},
            {QStringLiteral("Name"), Name},
            {QStringLiteral("Directory"), Directory},
            {QStringLiteral("Tel"), Tel},
            {QStringLiteral("Fax"), Fax},
            {QStringLiteral("Uniform"), Uniform},
            {QStringLiteral("TaxNum"), TaxNum},
            {QStringLiteral("Email"), Email},
            {QStringLiteral("Addr"), Addr},
            {QStringLiteral("Name1"), Name1},
            {QStringLiteral("Addr1"), Addr1},
            {QStringLiteral("Cdate"), Cdate},
            {QStringLiteral("Cuser"), Cuser},
            {QStringLiteral("Udate"), Udate},
            {QStringLiteral("Uuser"), Uuser}};
}

// Reads columns 0 to 14 by position, in the SELECT's order. A NULL column becomes an empty string
// through QVariant::toString().
CompanyRecord CompanyRecord::fromQuery(const QSqlQuery& q) {
    int i = 0;
    auto next = [&] { return q.value(i++).toString(); };
    CompanyRecord r;
    for (QString* field :
         {&r.ID, &r.Name, &r.Directory, &r.Tel, &r.Fax, &r.Uniform, &r.TaxNum, &r.Email, &r.Addr,
          &r.Name1, &r.Addr1, &r.Cdate, &r.Cuser, &r.Udate, &r.Uuser})
        *field = next();
    return r;
}

core::Result<QList<CompanyRecord>> CompanyStore::all() const {
    auto q = m_db.exec(kAllInIdOrder);
    if (!q)
        return q.error();
    QList<CompanyRecord> records;
    while (q->next())
        records << CompanyRecord::fromQuery(*q);
    return records;
}

// The ID is trimmed before the match. No match gives an empty optional, not an error, and only the
// first row is used.
core::Result<std::optional<CompanyRecord>> CompanyStore::find(const QString& id) const {
    auto q = m_db.exec(kById, {{QStringLiteral("id"), id.trimmed()}});
    if (!q)
        return q.error();
    if (!q->next())
        return std::optional<CompanyRecord>();
    return std::optional<CompanyRecord>(CompanyRecord::fromQuery(*q));
}

// Success carries no value; only an insert error reaches the caller.
core::Status CompanyStore::add(const CompanyRecord& record) {
    auto inserted = m_db.insert(kTable, record.toRow());
    if (!inserted)
        return inserted.error();
    return {};
}

// The row matching record.ID is given every field, including ID itself. When no row is affected,
// the result is NotFound rather than success.
core::Status CompanyStore::change(const CompanyRecord& record) {
    int affected = 0;
    if (auto s =
            m_db.update(kTable, record.toRow(), {{QStringLiteral("ID"), record.ID}}, &affected);
        !s)
        return s;
    return affected > 0 ? core::Status() : core::Status(missing(record.ID));
}

// As with change(): deleting no row is NotFound, so removing an ID twice fails the second time.
core::Status CompanyStore::remove(const QString& id) {
    int affected = 0;
    if (auto s = m_db.remove(kTable, {{QStringLiteral("ID"), id}}, &affected); !s)
        return s;
    return affected > 0 ? core::Status() : core::Status(missing(id));
}

} // namespace db
