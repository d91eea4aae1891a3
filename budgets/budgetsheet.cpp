// budgetsheet.cpp: one department's budget of a year as an edited grid (contract in
// budgetsheet.h).

#include "budgets/budgetsheet.h"

#include <algorithm>

#include "budgets/budgetrows.h"
#include "budgets/budgetyear.h"
#include "db/transaction.h"
#include "shell/posterrors.h"
#include "shell/prompter.h"

namespace budgets {

namespace {

// The integer-digit limit of invariant (3).
constexpr int kMaxIntegerDigits = 12;

// Orders lines by num_1 and then num_2 as exact, case-sensitive strings.
bool accountOrder(const BudgetLine& a, const BudgetLine& b) {
    return std::pair(a.num_1, a.num_2) < std::pair(b.num_1, b.num_2);
}

} // namespace

// Blank text is accepted as zero, so clearing a cell sets the period to 0. Text that Money cannot
// read, or that has more than 12 integer digits, is refused.
std::optional<core::Money> parseBudgetAmount(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return core::Money();
    const auto money = core::Money::fromText(trimmed);
    if (!money || money->integerDigits() > kMaxIntegerDigits)
        return std::nullopt;
    return money;
}

BudgetSheet::BudgetSheet(db::Database& company, const shell::SessionContext& session,
                         shell::Prompter& prompter)
    : m_store(company), m_session(session), m_prompter(prompter) {}

core::Status BudgetSheet::refuse(const QString& message) {
    m_prompter.warning(message);
    return core::Error{core::ErrorCode::Refused, message};
}

// The sheet's year, department and lines are replaced only after every check and read has
// succeeded. A failed open() leaves the previous sheet as it was.
bool BudgetSheet::open(const QString& year, const QString& dept) {
    BudgetYear checks(m_store, m_session, m_prompter);
    if (!checks.checkYear(year.trimmed()))
        return false;
    const auto stored = checks.checkDepartment(dept);
    if (!stored)
        return false;
    auto amounts = m_store.amounts(year.trimmed(), *stored);
    if (!amounts) {
        m_prompter.error(amounts.error().detail);
        return false;
    }
    QList<BudgetLine> lines;
    // Only one department was read, so the map has at most one entry. Its lines are already in
    // account order.
    for (const QList<BudgetLine>& deptLines : linesByDepartment(*amounts))
        lines << deptLines; // (1) one department, in account order
    for (BudgetLine& line : lines) {
        auto name = m_store.accountName(line.num_1, line.num_2);
        // A failed lookup or a missing account leaves the name empty.
        line.CName = name ? *name : QString();
    }
    m_year = year.trimmed();
    m_dept = *stored;
    m_lines = lines;
    m_dirty = false;
    return true;
}

// A linear scan over the lines, comparing trimmed codes without regard to letter case.
int BudgetSheet::rowOf(const QString& num_1, const QString& num_2) const {
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].num_1.compare(num_1.trimmed(), Qt::CaseInsensitive) == 0 &&
            m_lines[i].num_2.compare(num_2.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

core::Result<int> BudgetSheet::addLine(const QString& num_1, const QString& num_2) {
    // A blank sub-account code means "000".
    const QString sub = num_2.trimmed().isEmpty() ? QStringLiteral("000") : num_2.trimmed();
    auto found = m_store.account(num_1.trimmed(), sub);
    if (!found) {
        m_prompter.error(found.error().detail);
        return found.error();
    }
    if (!*found) // (2)
        return refuse(QStringLiteral("會計科目不存在：%1 %2").arg(num_1.trimmed(), sub)).error();
    if ((*found)->control)
        return refuse(QStringLiteral("統制帳戶不能輸入預算，請輸入其明細科目")).error();
    // The line takes the account codes as stored, so a code typed in another letter case still
    // counts as a duplicate.
    if (rowOf((*found)->num_1, (*found)->num_2) >= 0)
        return refuse(shell::duplicateRecordMessage()).error();
    BudgetLine line{(*found)->num_1, (*found)->num_2, (*found)->CName, {}};
    // upper_bound finds the insertion point that keeps the lines in account order. The returned
    // row is where the line now sits.
    const auto at = std::upper_bound(m_lines.begin(), m_lines.end(), line, accountOrder);
    const int row = static_cast<int>(at - m_lines.begin());
    m_lines.insert(row, line);
    m_dirty = true;
    return row;
}

// An out-of-range row is ignored and does not mark the sheet dirty.
void BudgetSheet::removeLine(int row) {
    if (row < 0 || row >= m_lines.size())
        return;
    m_lines.removeAt(row);
    m_dirty = true;
}

// Refused text leaves the period's amount unchanged and returns the Refused error.
core::Status BudgetSheet::setAmount(int row, int period, const QString& text) {
    const auto amount = parseBudgetAmount(text);
    if (!amount) // (3)
        return refuse(QStringLiteral("金額輸入錯誤"));
    setAmount(row, period, *amount);
    return {};
}

// Setting an equal amount does not mark the sheet dirty. The range check is only a debug
// assertion.
void BudgetSheet::setAmount(int row, int period, core::Money amount) {
    Q_ASSERT(row >= 0 && row < m_lines.size() && period >= 1 && period <= kPeriods);
    if (m_lines[row].amounts[period - 1] == amount)
        return;
    m_lines[row].amounts[period - 1] = amount;
    m_dirty = true;
}

// removeYear() receives the single stored department, so only that department's rows for the year
// are deleted before the lines are written back. Accounts with no amounts are not rewritten and so
// vanish from storage. On any failure the transaction is rolled back, the error is shown and the
// sheet stays dirty.
core::Status BudgetSheet::save() {
    if (!isOpen())
        return core::Error{core::ErrorCode::Invalid, QStringLiteral("no budget is open")};
    db::Transaction tx(m_store.database());
    core::Status done = tx.begin();
    if (done)
        done = m_store.removeYear(m_year, m_dept); // (4)
    if (done) {
        auto written = writeLines(m_store, m_session, m_year, m_dept, m_lines);
        if (!written)
            done = written.error();
    }
    if (done)
        done = tx.commit();
    if (!done) {
        tx.rollback();
        shell::HandlePostError(m_prompter, done.error());
        return done;
    }
    m_dirty = false;
    return {};
}

} // namespace budgets
