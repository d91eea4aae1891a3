#pragma once
// templatestore.h: every statement on the voucher templates (`AcNOUH`, `AcNOUD`).
// Contract:
//   - Every value is a bound parameter; kinds and codes are compared exactly (the code is a
//     voucher number as stored).
//   - Rows are written through the row writer of db/database.h, so the field rules hold
//     (TooWide, NotBig5, RequiredMissing 9732); a template that exists already is
//     KeyViolation 9729.
//   - The store opens no transaction: the caller holds one around writes that belong
//     together (templateservice.h).
// Names of cash accounts are looked up in `AcSBJD` ignoring case.

#include <optional>

#include <QList>
#include <QSqlQuery>
#include <QString>

#include "core/result.h"
#include "vouchers/searchconditionstore.h"
#include "vouchers/template.h"

namespace db {
class Database;
}

namespace vouchers {

class TemplateStore {
public:
    explicit TemplateStore(db::Database& company) : m_db(company) {}

    db::Database& database() { return m_db; }

    // The template list ordered by kind and code, each header with its cash account's name,
    // as a scrollable query for a grid model (columns: notedef, noteco, num_1, num_2, cdate,
    // cuser, udate, uuser, CName1). `filter` (from SearchConditionStore::filterClause on
    // SearchTarget::Templates) narrows it; empty: every template.
    core::Result<QSqlQuery> listQuery(const SqlClause& filter = {});
    // The same rows as values.
    core::Result<QList<TemplateListRow>> list(const SqlClause& filter = {});
    // Header and lines (in line order); nullopt when no header has that kind and code.
    core::Result<std::optional<VoucherTemplate>> load(const QString& notedef,
                                                      const QString& noteco);
    // Whether a header or a line of that kind and code is stored.
    core::Result<bool> exists(const QString& notedef, const QString& noteco);
    // The kinds of the templates with that code ("D", "C", "T").
    core::Result<QStringList> kindsOfCode(const QString& noteco);
    core::Result<int> count();

    core::Status insert(const VoucherTemplate& tmpl);
    // Deletes the lines, then the header.
    core::Status remove(const QString& notedef, const QString& noteco);

private:
    db::Database& m_db;
};

} // namespace vouchers
