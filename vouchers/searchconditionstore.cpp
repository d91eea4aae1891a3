// searchconditionstore.cpp: every SQL text of the search window.
// Invariants:
//   (1) Only names of the target's fixed field list and operators of the fixed operator list
//       reach the statement text; every typed value is a bound parameter.
//   (2) A clause is parenthesised as a whole, so a caller may join it with AND to its own
//       condition without OR leaking out of it.
//   (3) The line searches group by the key and return it in ascending order.
// Conditions and filters: searchcondition.cpp.

#include "vouchers/searchconditionstore.h"

#include <QSqlQuery>

#include "db/database.h"

namespace vouchers {

namespace {

// Statement pieces for the line searches: the head is followed by a clause from whereOf() and then
// the tail, which groups and orders by the key (invariant 3).
constexpr auto kVoucherLinesHead = "SELECT noteno FROM AcNOTD WHERE ";
constexpr auto kVoucherLinesTail = " GROUP BY noteno ORDER BY noteno";
constexpr auto kTemplateLinesHead = "SELECT noteco FROM AcNOUD WHERE ";
constexpr auto kTemplateLinesTail = " GROUP BY noteco ORDER BY noteco";
// Heads of the key filters: filterClause() appends the clause and two closing parentheses, one for
// the subquery and one for the whole, so the result stays a single parenthesised condition.
constexpr auto kVoucherKeysHead = "noteno IN (SELECT noteno FROM AcNOTD WHERE ";
constexpr auto kTemplateKeysHead = "noteco IN (SELECT noteco FROM AcNOUD WHERE ";

core::Error invalid(const QString& what) {
    return core::makeError(core::ErrorCode::Invalid, QStringLiteral("search condition: ") + what);
}

// Exact, case-sensitive comparison with the names of the target's fixed list, so a field listed
// only for another target is refused.
bool knownField(SearchTarget target, const QString& name) {
    for (const auto& field : searchFields(target))
        if (field.name == name)
            return true;
    return false;
}

} // namespace

core::Result<SqlClause> SearchConditionStore::whereOf(SearchTarget target,
                                                      const std::vector<SearchTerm>& terms) {
    if (terms.empty())
        return invalid(QStringLiteral("no condition"));
    SqlClause clause;
    QString text;
    for (int i = 0; i < int(terms.size()); ++i) {
        const auto& term = terms[i];
        if (!knownField(target, term.field))
            return invalid(QStringLiteral("field ") + term.field);
        if (!searchOperators().contains(term.op))
            return invalid(QStringLiteral("operator"));
        // The first term's join is neither checked nor written, so a join chosen on row 1 has no
        // effect on the text.
        if (i > 0) {
            if (!searchJoins().contains(term.join))
                return invalid(QStringLiteral("join"));
            text += QLatin1Char(' ') + term.join + QLatin1Char(' ');
        }
        // Parameters are numbered by term position, so two terms give, for example, (<fieldA> =
        // :s0 OR <fieldB> > :s1) with binds :s0 and :s1 holding the typed values.
        const QString parameter = QStringLiteral(":s%1").arg(i);
        text += db::quoted(term.field) + QLatin1Char(' ') + term.op + QLatin1Char(' ') + parameter;
        clause.binds.insert(parameter, term.value);
    }
    clause.text = QLatin1Char('(') + text + QLatin1Char(')'); // (2)
    return clause;
}

core::Result<SqlClause> SearchConditionStore::filterClause(SearchTarget target,
                                                           const SearchFilter& filter) {
    switch (filter.kind) {
    case SearchFilter::Kind::None:
        return SqlClause{};
    case SearchFilter::Kind::Terms:
        return whereOf(target, filter.terms);
    case SearchFilter::Kind::Keys:
        break;
    }
    // Only the voucher and template lists have line tables to search, so a key filter for users or
    // companies is refused.
    if (target != SearchTarget::Vouchers && target != SearchTarget::Templates)
        return invalid(QStringLiteral("key filter"));
    // The clause re-evaluates the line terms in a subquery rather than listing `filter.keys`, so
    // it keeps the rows whose lines meet the terms when the list runs its own query.
    auto where = whereOf(target, filter.terms);
    if (!where)
        return where;
    const char* head = target == SearchTarget::Vouchers ? kVoucherKeysHead : kTemplateKeysHead;
    where->text = QLatin1Char('(') + QLatin1String(head) + where->text + QStringLiteral("))");
    return where;
}

core::Result<QStringList> SearchConditionStore::keysOf(const QString& statementHead,
                                                       const QString& statementTail,
                                                       SearchTarget target,
                                                       const std::vector<SearchTerm>& terms) {
    // An invalid term fails here, before any statement is run.
    const auto where = whereOf(target, terms);
    if (!where)
        return where.error();
    auto query = m_db.exec(statementHead + where->text + statementTail, where->binds);
    if (!query)
        return query.error();
    QStringList keys;
    // One key per group, already ascending from the tail's ORDER BY; when nothing matches, the
    // result is an empty list, not an error.
    while (query->next())
        keys << query->value(0).toString();
    return keys;
}

core::Result<QStringList>
SearchConditionStore::matchingVouchers(const std::vector<SearchTerm>& terms) {
    return keysOf(QLatin1String(kVoucherLinesHead), QLatin1String(kVoucherLinesTail),
                  SearchTarget::Vouchers, terms);
}

core::Result<QStringList>
SearchConditionStore::matchingTemplates(const std::vector<SearchTerm>& terms) {
    return keysOf(QLatin1String(kTemplateLinesHead), QLatin1String(kTemplateLinesTail),
                  SearchTarget::Templates, terms);
}

} // namespace vouchers
