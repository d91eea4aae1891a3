// querydatasource.cpp: walking a store's query as report rows (contract in
// querydatasource.h).

#include "report/querydatasource.h"

#include <QSqlRecord>

namespace report {

QueryDataSource::QueryDataSource(Open open) : m_open(std::move(open)) {
    // Runs the query once up front so fieldNames() and status() answer before the first pass.
    rewind();
}

void QueryDataSource::rewind() {
    // The old query and row are dropped first, so after a failed reopen next() returns false and
    // row() is empty.
    m_query.reset();
    m_row.clear();
    core::Result<QSqlQuery> q = m_open();
    if (!q) {
        m_error = q.error();
        return;
    }
    m_error.reset();
    m_query.emplace(std::move(q).value());
    const QSqlRecord record = m_query->record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    // Names are kept from the first successful run only; next() reads exactly as many columns as
    // there are names.
    if (m_names.isEmpty())
        m_names = names;
}

bool QueryDataSource::next() {
    if (!m_query || !m_query->next())
        return false;
    m_row.resize(m_names.size());
    for (int i = 0; i < m_names.size(); ++i)
        m_row[i] = m_query->value(i);
    return true;
}

core::Status QueryDataSource::status() const {
    if (m_error)
        return *m_error;
    return {};
}

} // namespace report
