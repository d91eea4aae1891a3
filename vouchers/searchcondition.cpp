// searchcondition.cpp: turns the rows of the search window into terms and a list filter.
// Invariants:
//   (1) A term's field and operator are always entries of the fixed lists; a position
//       outside them makes the row incomplete, never a term.
//   (2) The typed value never becomes SQL text: it travels as SearchTerm::value and the store
//       binds it. A leading single quote is still refused, with the system's message, so that
//       a user who quotes a value learns that it is not needed.
//   (3) Date fields take the stored form of the typed display date; a value the date routine
//       refuses stops the operation (the routine has shown its message).
//   (4) Applying with an incomplete first row is refused with a message instead of building a
//       condition without a first term.
// SQL of the line searches: searchconditionstore.cpp. Window: ui/tfrmquery.cpp.

#include "vouchers/searchcondition.h"

#include <algorithm>

#include "core/check.h"
#include "shell/displaydates.h"
#include "shell/prompter.h"
#include "shell/sessioncontext.h"

namespace vouchers {

namespace {

std::vector<SearchField>
fieldList(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    std::vector<SearchField> fields;
    for (const auto& [label, name] : pairs)
        fields.push_back({QString::fromUtf8(label), QString::fromLatin1(name)});
    return fields;
}

const QString kQuoteRefused = QStringLiteral("查詢條件無需加單引號【'】");
const QString kFirstRowIncomplete =
    QStringLiteral("查詢條件第一列尚未完成，請選擇欄位、條件並輸入查詢值");

// Date fields whose typed value is a display date. The template table spells its stamps in
// lower case; its dates are display dates all the same, so the names compare ignoring case.
bool isDateField(const QString& name) {
    static const QStringList dates{QStringLiteral("notedate"), QStringLiteral("Cdate"),
                                   QStringLiteral("Udate")};
    return dates.contains(name, Qt::CaseInsensitive);
}

template <typename List> bool inRange(int position, const List& list) {
    return position >= 0 && position < int(list.size());
}

core::Error refused() {
    return core::makeError(core::ErrorCode::Refused, QStringLiteral("search"));
}

} // namespace

const std::vector<SearchField>& searchFields(SearchTarget target) {
    static const std::vector<SearchField> vouchers = fieldList({{"傳票編號", "noteno"},
                                                                {"傳票日期", "notedate"},
                                                                {"總帳科目", "num_1"},
                                                                {"明細科目", "num_2"},
                                                                {"建立日期", "Cdate"},
                                                                {"建立者", "Cuser"},
                                                                {"修改日期", "Udate"},
                                                                {"修改者", "Uuser"}});
    static const std::vector<SearchField> templates = fieldList({{"傳票性質", "notedef"},
                                                                 {"傳票代號", "noteco"},
                                                                 {"總帳科目", "num_1"},
                                                                 {"明細科目", "num_2"},
                                                                 {"建立日期", "cdate"},
                                                                 {"建立者代號", "cuser"},
                                                                 {"修改日期", "udate"},
                                                                 {"修改者代號", "uuser"}});
    // The password is not offered: it is stored only as a salted hash, and a condition on it
    // would let a list window probe other users' passwords.
    static const std::vector<SearchField> users =
        fieldList({{"使用者代號", "id"}, {"使用者名稱", "Name"}, {"職稱", "Title"}});
    static const std::vector<SearchField> companies = fieldList({{"公司代號", "ID"},
                                                                 {"公司名稱", "Name"},
                                                                 {"存放目錄", "Directory"},
                                                                 {"電話", "Tel"},
                                                                 {"傳真", "Fax"},
                                                                 {"稅籍編號", "TaxNum"},
                                                                 {"統一編號", "Uniform"},
                                                                 {"E_Mail", "Email"},
                                                                 {"登記地址", "Addr"},
                                                                 {"公司英文全名(一)", "Name1"},
                                                                 {"公司英文地址", "Addr1"}});
    switch (target) {
    case SearchTarget::Vouchers:
        return vouchers;
    case SearchTarget::Templates:
        return templates;
    case SearchTarget::Users:
        return users;
    case SearchTarget::Companies:
        return companies;
    }
    return vouchers;
}

const QStringList& searchOperators() {
    static const QStringList ops{QStringLiteral("="),  QStringLiteral(">"),  QStringLiteral("<"),
                                 QStringLiteral("<>"), QStringLiteral(">="), QStringLiteral("<=")};
    return ops;
}

const QStringList& searchJoins() {
    static const QStringList joins{QStringLiteral("AND"), QStringLiteral("OR")};
    return joins;
}

bool SearchFilter::acceptsKey(const QString& key) const {
    if (kind != Kind::Keys)
        return true;
    return std::binary_search(keys.cbegin(), keys.cend(), key);
}

SearchCondition::SearchCondition(SearchTarget target, const shell::SessionContext& session,
                                 shell::Prompter& prompter)
    : m_target(target), m_session(session), m_prompter(prompter) {}

core::Result<std::optional<SearchTerm>> SearchCondition::termOf(int index,
                                                                const SearchRow& row) const {
    LEDGORA_CHECK(index >= 0 && index < kSearchRows);
    const bool needsJoin = index > 0;
    if ((needsJoin && !inRange(row.join, searchJoins())) || !inRange(row.field, fields()) ||
        !inRange(row.op, searchOperators()) || row.value.isEmpty())
        return std::optional<SearchTerm>{};

    if (row.value.startsWith(QLatin1Char('\''))) { // (2)
        m_prompter.warning(kQuoteRefused);
        return refused();
    }
    SearchTerm term;
    term.join = needsJoin ? searchJoins().at(row.join) : QString();
    term.field = fields().at(row.field).name;
    term.op = searchOperators().at(row.op);
    term.value = row.value;
    if (m_target != SearchTarget::Users && isDateField(term.field)) { // (3)
        const auto stored = shell::DisplayToStoredDate(row.value, m_session, m_prompter);
        if (!stored)
            return refused();
        term.value = *stored;
    }
    return std::optional<SearchTerm>{term};
}

core::Result<std::vector<std::optional<SearchTerm>>>
SearchCondition::piecesOf(const std::vector<SearchRow>& rows) const {
    std::vector<std::optional<SearchTerm>> pieces;
    for (int i = 0; i < int(rows.size()) && i < kSearchRows; ++i) {
        auto term = termOf(i, rows[i]);
        if (!term)
            return term.error();
        pieces.push_back(std::move(*term));
    }
    if (pieces.empty() || !pieces.front()) { // (4)
        m_prompter.warning(kFirstRowIncomplete);
        return refused();
    }
    return pieces;
}

core::Result<SearchFilter> SearchCondition::apply(const std::vector<SearchRow>& rows,
                                                  LineSearch* lines) const {
    SearchFilter filter;
    if (m_target == SearchTarget::Companies)
        return filter; // nothing is searched

    const auto pieces = piecesOf(rows);
    if (!pieces)
        return pieces.error();
    // The user list takes rows 3 and 4 only when row 2 is set.
    const bool usersWithoutSecond =
        m_target == SearchTarget::Users && (pieces->size() < 2 || !(*pieces)[1]);
    std::vector<SearchTerm> terms;
    for (const auto& piece : *pieces) {
        if (piece)
            terms.push_back(*piece);
        if (usersWithoutSecond)
            break;
    }

    if (m_target == SearchTarget::Users) {
        filter.kind = SearchFilter::Kind::Terms;
        filter.terms = std::move(terms);
        return filter;
    }

    if (!lines)
        return core::makeError(core::ErrorCode::Failed, QStringLiteral("search: no line search"));
    const bool vouchers = m_target == SearchTarget::Vouchers;
    auto keys = vouchers ? lines->matchingVouchers(terms) : lines->matchingTemplates(terms);
    if (!keys)
        return keys.error();
    if (keys->isEmpty())
        return filter; // nothing found: the list shows everything again
    keys->sort();
    keys->removeDuplicates();
    filter.kind = SearchFilter::Kind::Keys;
    filter.keyField = vouchers ? QStringLiteral("noteno") : QStringLiteral("noteco");
    filter.keys = std::move(*keys);
    filter.terms = std::move(terms);
    return filter;
}

} // namespace vouchers
