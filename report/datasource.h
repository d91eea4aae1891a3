#pragma once
// datasource.h: the rows a report reads, as named values, one row at a time.
// A data source is read forward from rewind(); the engine rewinds it once per pass and never
// copies it, so a source that computes or streams its rows keeps memory flat. Books and
// statements feed plain values (TableDataSource over rows they hold, or their own subclass
// over a query).
// Invariants:
//   (1) row() is valid only after next() returned true, until the next call of next().
//   (2) row() holds one value per name of fieldNames(), in that order.
// States: Before first -next()-> On row -next()-> ... -next() false-> After last;
//         any state -rewind()-> Before first.

#include <functional>

#include <QList>
#include <QStringList>
#include <QVariant>

#include "core/result.h"

namespace report {

class DataSource {
public:
    virtual ~DataSource() = default;
    virtual QStringList fieldNames() const = 0;
    virtual void rewind() = 0;
    virtual bool next() = 0;
    virtual const QVariantList& row() const = 0;
    // A source that can fail (a query) reports here why its last pass ended early; the
    // engine then returns this error instead of a document.
    virtual core::Status status() const { return {}; }
};

// Rows held by the caller; the source keeps a reference, so the rows must outlive it.
class TableDataSource : public DataSource {
public:
    TableDataSource(QStringList fieldNames, const QList<QVariantList>& rows)
        : m_names(std::move(fieldNames)), m_rows(rows) {}
    QStringList fieldNames() const override { return m_names; }
    void rewind() override { m_index = -1; }
    bool next() override { return ++m_index < m_rows.size(); }
    const QVariantList& row() const override { return m_rows[m_index]; }

private:
    QStringList m_names;
    const QList<QVariantList>& m_rows;
    qsizetype m_index = -1;
};

// Rows computed on demand: fill(index, row) writes row `index` into `row` (sized to the
// field count). Memory stays that of one row however many rows there are.
class GeneratedDataSource : public DataSource {
public:
    using Fill = std::function<void(qsizetype index, QVariantList& row)>;
    GeneratedDataSource(QStringList fieldNames, qsizetype rowCount, Fill fill);
    QStringList fieldNames() const override { return m_names; }
    void rewind() override { m_index = -1; }
    bool next() override;
    const QVariantList& row() const override { return m_row; }

private:
    QStringList m_names;
    qsizetype m_count;
    Fill m_fill;
    QVariantList m_row;
    qsizetype m_index = -1;
};

} // namespace report
