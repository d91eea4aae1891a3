#pragma once
// macroquery.h: report queries whose condition is swapped at run time (SetMacroAndReopen).
//
// A statement names its swappable parts as macros, `%macro1`, `%macro2` ...:
//     SELECT ... FROM AcACC WHERE %macro1 ORDER BY num_1, num_2, notedate
// A report window sets a macro to a condition and reopens the query:
//     SetMacroAndReopen(db, query, "macro1",
//                       {"notedate >= :from AND notedate <= :to", {{"from", a}, {"to", b}}});
// Invariants:
//   (1) Condition texts are fixed texts written in the stores (field names and operators);
//       values travel only in `binds`. A condition text holding a quote or a semicolon is
//       refused (ErrorCode::Invalid): it could only come from a spliced value.
//   (2) A macro that was never set stands for "0=0" (every row).
//   (3) Every bind name means one value: two parts binding one name to different values is
//       ErrorCode::Invalid.
//   (4) setMacro() of a name the statement does not hold is ErrorCode::Invalid, so a typo
//       never silently leaves a report unfiltered.
// The statement texts themselves live in the report stores; this holds and opens them.

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/result.h"

namespace db {
class Database;
}

namespace shell {

struct SqlCondition {
    QString text;      // a fixed condition with :name placeholders
    QVariantMap binds; // the values of the placeholders (names with or without ':')
};

class MacroQuery {
public:
    explicit MacroQuery(QString statement, QVariantMap binds = {});

    // The macro names the statement holds, in order of first appearance.
    const QStringList& macroNames() const { return m_names; }
    core::Status setMacro(const QString& name, SqlCondition condition);
    // The condition a macro stands for now.
    SqlCondition macro(const QString& name) const;

    // The statement with every macro replaced, and all values to bind.
    QString text() const;
    core::Result<QVariantMap> binds() const;

    // Runs the statement; the query comes back before its first row.
    core::Result<QSqlQuery> open(db::Database& db) const;

private:
    QString m_statement;
    QVariantMap m_binds;
    QStringList m_names;
    QList<SqlCondition> m_conditions; // parallel to m_names
};

// Sets the macro and reopens the query. The report window hands the result to its model.
core::Result<QSqlQuery> SetMacroAndReopen(db::Database& db, MacroQuery& query, const QString& macro,
                                          SqlCondition condition);

} // namespace shell
