#pragma once
// querydatasource.h: a data source over a query that a store opens: each pass runs the
// query afresh and reads it forward, so no row is held beyond the current one. The store
// keeps the SQL; this class only walks the rows.
//   QueryDataSource rows([&] { return bookStore.journalLines(); });   // Result<QSqlQuery>
//   core::Result<Document> doc = render(layout, rows);                 // fails if the query does
// Invariants:
//   (1) Field names are the query's column names, in column order, read when the query first
//       runs; a query that fails leaves the source empty and its error in status(), which
//       the engine reports instead of a document.
//   (2) Values are those of the current row only (datasource.h invariant 1).

#include <functional>
#include <optional>

#include <QSqlQuery>

#include "core/result.h"
#include "report/datasource.h"

namespace report {

class QueryDataSource : public DataSource {
public:
    using Open = std::function<core::Result<QSqlQuery>()>;
    explicit QueryDataSource(Open open);

    QStringList fieldNames() const override { return m_names; }
    void rewind() override;
    bool next() override;
    const QVariantList& row() const override { return m_row; }
    core::Status status() const override;

private:
    Open m_open;
    std::optional<QSqlQuery> m_query;
    std::optional<core::Error> m_error;
    QStringList m_names;
    QVariantList m_row;
};

} // namespace report
