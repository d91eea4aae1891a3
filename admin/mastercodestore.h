#pragma once
// mastercodestore.h: the statements on `Depart` and `project` and the use counts that guard
// their deletion (admin/mastercodes.h).
// Contract:
//   - codes() gives the records in code order.
//   - othersWithCode() counts the records whose code equals `code` ignoring letter case,
//     apart from the record `exceptCode` itself (exactly; empty for a new record).
//   - usesOf() counts, ignoring letter case, the rows that name the code: for departments
//     voucher lines, template lines, ledger entries, department month rows and budgets; for
//     projects voucher lines, template lines and ledger entries. Only places with rows come
//     back, in that order.
//   - insert(), update() and remove() write one record through the catalogue's row writers
//     (widths and required fields checked there); none opens a transaction.
//   - lockUsers() keeps every writer of the tables usesOf() reads out until the running
//     transaction ends (a no-op on SQLite, whose write transaction already does).
//   - Failed statements are Errors naming the statement, with the engine's text.

#include <QList>
#include <QString>
#include <QVariantMap>

#include "admin/mastercodes.h"
#include "core/result.h"

namespace db {
class Database;
}

namespace admin {

class MasterCodeStore {
public:
    MasterCodeStore(db::Database& company, MasterKind kind) : m_db(company), m_kind(kind) {}

    core::Result<QList<MasterCode>> codes() const;
    core::Result<int> othersWithCode(const QString& code, const QString& exceptCode) const;
    core::Result<QList<CodeUse>> usesOf(const QString& code) const;

    core::Status insert(const QVariantMap& row);
    core::Status update(const QString& code, const QVariantMap& row);
    core::Status remove(const QString& code);
    core::Status lockUsers();

private:
    db::Database& m_db;
    MasterKind m_kind;
};

} // namespace admin
