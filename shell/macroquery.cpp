// macroquery.cpp: replacing macros of a statement with bound conditions.
// Invariants: those of macroquery.h; (1) to (4) are checked where they are cited.
// Statement texts: the report stores.

#include "shell/macroquery.h"

#include <QRegularExpression>

#include "db/database.h"

namespace shell {

namespace {

const QRegularExpression& macroPattern() {
    // Captures the identifier after '%': "%macro1 ORDER" yields "macro1". Being a function-local
    // static, the pattern is built once and shared by the constructor and text().
    static const QRegularExpression pattern(QStringLiteral("%([A-Za-z_][A-Za-z0-9_]*)"));
    return pattern;
}

// Drops one leading colon, so ":from" and "from" land on the same key in binds().
QString bindKey(QString name) {
    if (name.startsWith(u':'))
        name.remove(0, 1);
    return name;
}

core::Error invalid(const QString& text) {
    return core::Error{core::ErrorCode::Invalid, text};
}

SqlCondition everyRow() {
    return SqlCondition{QStringLiteral("0=0"), {}};
} // (2)

} // namespace

MacroQuery::MacroQuery(QString statement, QVariantMap binds)
    : m_statement(std::move(statement)), m_binds(std::move(binds)) {
    // Each distinct name gets one slot, in order of first appearance, starting as "0=0". A macro
    // written twice in the statement keeps one slot, so both places show the same condition.
    auto it = macroPattern().globalMatch(m_statement);
    while (it.hasNext()) {
        const QString name = it.next().captured(1);
        if (!m_names.contains(name)) {
            m_names << name;
            m_conditions << everyRow();
        }
    }
}

core::Status MacroQuery::setMacro(const QString& name, SqlCondition condition) {
    const qsizetype i = m_names.indexOf(name);
    if (i < 0)
        return invalid(QStringLiteral("the query has no macro %1").arg(name)); // (4)
    static const QRegularExpression spliced(QStringLiteral("['\";]"));
    // The check runs before anything is stored, so a refused condition leaves the macro's previous
    // condition in place.
    if (condition.text.contains(spliced)) // (1)
        return invalid(QStringLiteral("the condition of %1 holds a literal value").arg(name));
    // Blank or whitespace-only text resets the macro to every row instead of splicing "()" into
    // the statement.
    if (condition.text.trimmed().isEmpty())
        condition = everyRow();
    m_conditions[i] = std::move(condition);
    return {};
}

SqlCondition MacroQuery::macro(const QString& name) const {
    const qsizetype i = m_names.indexOf(name);
    // An unknown name gives an empty condition, not "0=0".
    return i < 0 ? SqlCondition{} : m_conditions[i];
}

QString MacroQuery::text() const {
    QString result;
    qsizetype last = 0;
    // Copies the text between matches and splices each condition in its place: "WHERE %macro1
    // ORDER BY n" with "a = :x" becomes "WHERE (a = :x) ORDER BY n". The constructor recorded
    // every name this same pattern finds in this same statement, so indexOf always finds it.
    auto it = macroPattern().globalMatch(m_statement);
    while (it.hasNext()) {
        const auto match = it.next();
        result += QStringView(m_statement).mid(last, match.capturedStart() - last);
        // Parentheses keep an OR inside the condition from escaping into the statement.
        result += u'(' + m_conditions[m_names.indexOf(match.captured(1))].text + u')';
        last = match.capturedEnd();
    }
    result += QStringView(m_statement).mid(last);
    return result;
}

core::Result<QVariantMap> MacroQuery::binds() const {
    QVariantMap all;
    // Merges the statement's own binds first, then each condition's in macro order. An equal
    // repeat is accepted: ":from" = 1 and "from" = 1 merge into one entry.
    const auto add = [&](const QVariantMap& values) -> core::Status {
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            const QString key = bindKey(it.key());
            if (all.contains(key) && all.value(key) != it.value()) // (3)
                return invalid(QStringLiteral("the value :%1 is bound twice").arg(key));
            all.insert(key, it.value());
        }
        return {};
    };
    if (auto s = add(m_binds); !s)
        return s.error();
    for (const SqlCondition& c : m_conditions)
        if (auto s = add(c.binds); !s)
            return s.error();
    return all;
}

core::Result<QSqlQuery> MacroQuery::open(db::Database& db) const {
    auto values = binds();
    if (!values)
        return values.error();
    // A bind conflict returns before the statement is sent.
    return db.exec(text(), *values);
}

core::Result<QSqlQuery> SetMacroAndReopen(db::Database& db, MacroQuery& query, const QString& macro,
                                          SqlCondition condition) {
    // A refused setMacro returns at once; the query is not reopened.
    if (auto s = query.setMacro(macro, std::move(condition)); !s)
        return s.error();
    return query.open(db);
}

} // namespace shell
