#pragma once
// searchcondition.h: the conditions of the search window, apart from the window.
//
// A list window (vouchers, templates, users, companies) opens the search window on its
// target. The user picks, in up to four rows, a field from the target's fixed list, an
// operator from a fixed list and types a value; rows 2 to 4 add a join (AND / OR). This
// class turns the rows into SearchTerms -- field names and operators only from the fixed
// lists, the typed value carried as a value that the store binds, never spliced into SQL --
// and decides the filter of the list:
//   Vouchers   the terms are evaluated on the voucher lines (AcNOTD); the filter is the set
//              of voucher numbers found; none found means no filter (the list shows all).
//   Templates  likewise on the template lines (AcNOUD), keyed by template code.
//   Users      the terms filter the user list directly (row 1, and rows 3 and 4 only when
//              row 2 is set). The password is not among the fields (it is stored hashed).
//   Companies  no condition; the filter is removed.
// Refusals (through the prompter, the operation then stops):
//   - a value that begins with a single quote: "查詢條件無需加單引號【'】";
//   - a date value (notedate, Cdate, Udate; for templates cdate, udate) that the date routine
//     cannot read: the routine's own message;
//   - applying with an incomplete first row:
//   "查詢條件第一列尚未完成，請選擇欄位、條件並輸入查詢值".
//
// SQL text of the line searches and of the filters: vouchers/searchconditionstore.h.
// Window: vouchers/ui/tfrmquery.h.

#include <optional>
#include <vector>

#include <QSet>
#include <QString>
#include <QStringList>

#include "core/result.h"

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace vouchers {

enum class SearchTarget { Vouchers, Templates, Users, Companies };

struct SearchField {
    QString label; // shown in the field box
    QString name;  // the table's field
};

inline constexpr int kSearchRows = 4;

// The offered fields of a target, in field order.
const std::vector<SearchField>& searchFields(SearchTarget target);
// "=", ">", "<", "<>", ">=", "<=".
const QStringList& searchOperators();
// "AND", "OR".
const QStringList& searchJoins();

// One row of the window as chosen: positions in the lists above, -1 when nothing is chosen.
// `join` is ignored on the first row.
struct SearchRow {
    int join = -1;
    int field = -1;
    int op = -1;
    QString value;
};

// One condition, ready for the store: `join` is empty on the first term.
struct SearchTerm {
    QString join;  // "", "AND", "OR"
    QString field; // a field name of the target's fixed list
    QString op;    // an operator of the fixed list
    QString value; // the value to bind (a date already in yyyymmdd form)

    friend bool operator==(const SearchTerm&, const SearchTerm&) = default;
};

// What the list window does with the result.
struct SearchFilter {
    enum class Kind {
        None,  // filtering off: the list shows every row
        Keys,  // only the rows whose `keyField` is one of `keys`
        Terms, // only the rows that meet `terms` (evaluated on the list's own table)
    };
    Kind kind = Kind::None;
    QString keyField;              // "noteno" or "noteco" (Kind::Keys)
    QStringList keys;              // sorted, without repeats (Kind::Keys)
    std::vector<SearchTerm> terms; // Kind::Terms, and the line terms behind Kind::Keys

    bool isActive() const { return kind != Kind::None; }
    bool acceptsKey(const QString& key) const;
};

// Evaluates terms on the lines of vouchers or templates (implemented by the store).
class LineSearch {
public:
    virtual ~LineSearch() = default;
    // Voucher numbers (`noteno`) with a line in AcNOTD meeting the terms, in order.
    virtual core::Result<QStringList> matchingVouchers(const std::vector<SearchTerm>& terms) = 0;
    // Template codes (`noteco`) with a line in AcNOUD meeting the terms, in order.
    virtual core::Result<QStringList> matchingTemplates(const std::vector<SearchTerm>& terms) = 0;
};

class SearchCondition {
public:
    SearchCondition(SearchTarget target, const shell::SessionContext& session,
                    shell::Prompter& prompter);

    SearchTarget target() const { return m_target; }
    const std::vector<SearchField>& fields() const { return searchFields(m_target); }

    // The term of row `index` (0 to 3), as leaving its value edit builds it: nullopt when a
    // box of the row is empty; an Error (code Refused) when the value was refused (the message
    // has been shown).
    core::Result<std::optional<SearchTerm>> termOf(int index, const SearchRow& row) const;

    // Applies the rows (確認). An Error (code Refused) when a message stopped it, or the
    // store's error when the line search failed.
    core::Result<SearchFilter> apply(const std::vector<SearchRow>& rows, LineSearch* lines) const;

private:
    // The term of every row (nullopt for an incomplete one); refuses an incomplete first row.
    core::Result<std::vector<std::optional<SearchTerm>>>
    piecesOf(const std::vector<SearchRow>& rows) const;

    SearchTarget m_target;
    const shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
};

} // namespace vouchers
