// datasource.cpp: the computed data source; the row-by-row contract is in datasource.h.

#include "report/datasource.h"

namespace report {

GeneratedDataSource::GeneratedDataSource(QStringList fieldNames, qsizetype rowCount, Fill fill)
    : m_names(std::move(fieldNames)), m_count(rowCount), m_fill(std::move(fill)) {
    m_row.resize(m_names.size());
}

bool GeneratedDataSource::next() {
    if (++m_index >= m_count)
        return false;
    m_fill(m_index, m_row);
    return true;
}

} // namespace report
