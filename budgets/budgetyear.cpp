// budgetyear.cpp: copying and clearing a year's budget (contract in budgetyear.h).

#include "budgets/budgetyear.h"

#include "budgets/budget.h"
#include "budgets/budgetrows.h"
#include "budgets/budgetstore.h"
#include "db/transaction.h"
#include "shell/posterrors.h"
#include "shell/prompter.h"

namespace budgets {

namespace {

// The two bounds are inclusive, so "1912" and "2199" pass checkYear() while "1911" and "2200" do
// not.
constexpr int kFirstYear = 1912;
constexpr int kLastYear = 2199;

// Asked only when the target scope already holds amounts; the answer defaults to No, so copying
// over existing figures needs an explicit Yes.
QString replaceQuestion() {
    return QStringLiteral("本年度已有預算資料，是否以複製的資料取代？");
}

// The spaces around a department code, as in " 部門 001 ", set the code apart inside the clearing
// question; nullopt gives 全部部門.
QString scopeText(const std::optional<QString>& dept) {
    return dept ? QStringLiteral(" 部門 %1 ").arg(*dept) : QStringLiteral("全部部門");
}

} // namespace

// Warns with the message and returns a Refused error carrying the same text; copy() takes .error()
// from it so that it can return a Result<int>.
core::Status BudgetYear::refuse(const QString& message) {
    m_prompter.warning(message);
    return core::Error{core::ErrorCode::Refused, message};
}

// All three tests are needed: a text such as "02024" converts to 2024 but fails on its length, and
// "1911" fails on the range.
bool BudgetYear::checkYear(const QString& year) {
    bool ok = false;
    const int y = year.toInt(&ok);
    if (year.size() == 4 && ok && y >= kFirstYear && y <= kLastYear)
        return true;
    m_prompter.warning(QStringLiteral("年度輸入錯誤"));
    return false;
}

// The trimmed code is looked up ignoring case; the stored code comes back, so it may differ in
// letter case from what was typed. An empty typed code is refused even if the store returned
// something for it.
std::optional<QString> BudgetYear::checkDepartment(const QString& code) {
    auto stored = m_store.department(code.trimmed());
    if (!stored) {
        m_prompter.error(stored.error().detail);
        return std::nullopt;
    }
    if (stored->isEmpty() || code.trimmed().isEmpty()) {
        m_prompter.warning(QStringLiteral("部門代號不存在：%1").arg(code.trimmed()));
        return std::nullopt;
    }
    return *stored;
}

core::Result<int> BudgetYear::copy(const CopyRequest& request) {
    if (!checkYear(request.year))
        return core::Error{core::ErrorCode::Refused, QStringLiteral("year")};
    // Actual figures are put under *request.dept below, so that source must name a department.
    Q_ASSERT(request.dept || request.source == CopySource::Budget);
    // The source is always the year before, for example "2025" copies from "2024"; checkYear() has
    // already made sure the text converts.
    const QString from = QString::number(request.year.toInt() - 1);

    QMap<QString, QList<BudgetLine>> lines;
    if (request.source == CopySource::Budget) {
        auto amounts = m_store.amounts(from, request.dept);
        if (!amounts)
            return amounts.error();
        // Budget rows are grouped per department, and each monthly amount is scaled by the
        // percentage.
        lines = linesByDepartment(*amounts);
        for (QList<BudgetLine>& deptLines : lines)
            for (BudgetLine& line : deptLines)
                for (core::Money& m : line.amounts)
                    m = withPercent(m, request.percentHundredths);
    } else {
        auto sums = m_store.monthSums(from, request.dept, true);
        if (!sums)
            return sums.error();
        // All actual lines go under the one requested department.
        lines.insert(*request.dept, actualLines(*sums, request.percentHundredths));
    }
    // Departments may be present with empty lists, so the copy is refused only when every list is
    // empty.
    bool any = false;
    for (const QList<BudgetLine>& deptLines : lines)
        any = any || !deptLines.isEmpty();
    if (!any) // (2)
        return refuse(QStringLiteral("無 %1 年度的%2資料可供複製")
                          .arg(from, request.source == CopySource::Budget ? QStringLiteral("預算")
                                                                          : QStringLiteral("實際")))
            .error();

    // Existing amounts are read, and the question asked, before the transaction starts, so a No
    // leaves the database untouched.
    auto existing = m_store.amounts(request.year, request.dept);
    if (!existing)
        return existing.error();
    if (!existing->isEmpty() &&
        m_prompter.askYesNo(replaceQuestion(), shell::Answer::No) != shell::Answer::Yes) // (1)
        return core::Error{core::ErrorCode::Cancelled, QStringLiteral("copy declined")};

    // The whole scope is removed before anything is written, so the copy replaces the year rather
    // than merging into it. Any failed step stops the loop through `done`, and everything is
    // rolled back.
    db::Transaction tx(m_store.database());
    // This is the running count of amounts written over all departments; it is returned only after
    // a successful commit.
    core::Result<int> written = 0;
    core::Status done = tx.begin();
    if (done)
        done = m_store.removeYear(request.year, request.dept);
    for (auto it = lines.cbegin(); done && it != lines.cend(); ++it) {
        auto n = writeLines(m_store, m_session, request.year, it.key(), it.value());
        if (!n)
            done = n.error();
        else
            written = *written + *n;
    }
    if (done)
        done = tx.commit();
    if (!done) {
        tx.rollback();
        shell::HandlePostError(m_prompter, done.error());
        return done.error();
    }
    return written;
}

// Clearing is confirmed first, then amounts and headers are deleted in one transaction. A failure
// of begin, delete or commit is rolled back, and the engine's text is shown and returned.
core::Status BudgetYear::clear(const QString& year, const std::optional<QString>& dept) {
    if (!checkYear(year))
        return core::Error{core::ErrorCode::Refused, QStringLiteral("year")};
    const QString question =
        QStringLiteral("確定清除 %1 年度%2的預算資料?").arg(year, scopeText(dept));
    if (m_prompter.askYesNo(question, shell::Answer::No) != shell::Answer::Yes) // (3)
        return core::Error{core::ErrorCode::Cancelled, QStringLiteral("clearing declined")};
    db::Transaction tx(m_store.database());
    core::Status done = tx.begin();
    if (done)
        done = m_store.removeYear(year, dept);
    if (done)
        done = tx.commit();
    if (!done) {
        tx.rollback();
        m_prompter.error(done.error().detail);
    }
    return done;
}

} // namespace budgets
