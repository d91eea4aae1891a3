#pragma once
// searchconditionstore.h: the SQL of the search window: the line searches of vouchers and
// templates, and the clause a list window adds to its own query to apply a SearchFilter.
//
// Terms become "<field> <op> :s<i>" joined by their AND / OR in row order (SQL precedence,
// AND before OR, as the conditions read); every value is bound. A field or operator outside
// the fixed lists of searchcondition.h is refused with ErrorCode::Invalid, so a term built
// by hand cannot carry SQL either.
//
// A list window applies a filter with filterClause(): append " WHERE " + clause.text (or
// " AND (" + clause.text + ")") to its prepared statement and bind clause.binds. Do not pass
// the text to QSqlTableModel::setFilter: that takes no bound values.

#include <vector>

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/result.h"
#include "vouchers/searchcondition.h"

namespace db {
class Database;
}

namespace vouchers {

// A condition text over fixed names with its bound values.
struct SqlClause {
    QString text;
    QVariantMap binds;
    bool isEmpty() const { return text.isEmpty(); }
};

class SearchConditionStore : public LineSearch {
public:
    explicit SearchConditionStore(db::Database& company) : m_db(company) {}

    core::Result<QStringList> matchingVouchers(const std::vector<SearchTerm>& terms) override;
    core::Result<QStringList> matchingTemplates(const std::vector<SearchTerm>& terms) override;

    // The clause that keeps exactly the rows the filter accepts, for the list of `target`:
    // empty for Kind::None; "noteno IN (<lines meeting the terms>)" (noteco for templates)
    // for Kind::Keys; the terms themselves for Kind::Terms. Invalid terms: ErrorCode::Invalid.
    static core::Result<SqlClause> filterClause(SearchTarget target, const SearchFilter& filter);
    // The terms as a condition (parameters :s0, :s1 ...).
    static core::Result<SqlClause> whereOf(SearchTarget target,
                                           const std::vector<SearchTerm>& terms);

private:
    core::Result<QStringList> keysOf(const QString& statementHead, const QString& statementTail,
                                     SearchTarget target, const std::vector<SearchTerm>& terms);

    db::Database& m_db;
};

} // namespace vouchers
