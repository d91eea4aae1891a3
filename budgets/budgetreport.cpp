// budgetreport.cpp: the rows of the annual budget report (contract in budgetreport.h).
// Invariants:
//   (1) Every amount is summed exactly as Money; the year column is the sum of the periods and
//       a "合計" row the sum of the rows above it, so printed figures always add up.

#include "budgets/budgetreport.h"

#include <map>
#include <utility>

#include "budgets/budgetrows.h"
#include "budgets/budgetstore.h"
#include "budgets/budgetyear.h"
#include "shell/prompter.h"

namespace budgets {

namespace {

using Key = std::pair<QString, QString>;
using Months = std::array<core::Money, kPeriods>;

// Shown as a warning when the store returns no budget rows for the year.
QString noBudgetMessage() {
    return QStringLiteral("無預算資料可供列印！");
}

// Keys are upper-cased, so account numbers that differ only in letter case add into one entry, and
// sums outside periods 1..12 are dropped. For example, account "41" with debit 100 and credit 300
// in period 3 adds 200 at index 2, since it is a credit account.
std::map<Key, Months> actualByAccount(const QList<MonthSum>& sums) {
    std::map<Key, Months> actual;
    for (const MonthSum& s : sums)
        if (s.period >= 1 && s.period <= kPeriods)
            actual[{s.num_1.toUpper(), s.num_2.toUpper()}][s.period - 1] +=
                actualOf(s.num_1, s.debit, s.credit);
    return actual;
}

// Indices 0..11 copy the periods, and index kPeriods receives their exact sum.
std::array<core::Money, kAmountColumns> withYear(const Months& months) { // (1)
    std::array<core::Money, kAmountColumns> row{};
    for (int i = 0; i < kPeriods; ++i) {
        row[i] = months[i];
        row[kPeriods] += months[i];
    }
    return row;
}

// The three rows of one account or of a total.
void addRows(QList<BudgetPrintedRow>& rows, const BudgetPrintedRow& head, const Months& budget,
             const Months& actual) {
    // Difference is actual minus budget; a budget of 500 with an actual of 450 gives -50.
    Months difference{};
    for (int i = 0; i < kPeriods; ++i)
        difference[i] = actual[i] - budget[i];
    const std::pair<const char*, const Months*> items[] = {
        {"預算", &budget}, {"實際", &actual}, {"差異", &difference}};
    bool first = true;
    for (const auto& [item, months] : items) {
        BudgetPrintedRow row = head;
        // Only the first of the three rows keeps the account and name, so they print once per
        // block.
        if (!first) {
            row.account.clear();
            row.name.clear();
        }
        row.item = QString::fromUtf8(item);
        row.amounts = withYear(*months);
        rows << row;
        first = false;
    }
}

} // namespace

// A 合計 block follows each run of consecutive lines with the same deptno. This relies on lines of
// one department being adjacent, which prepare ensures by filling them department by department.
// For the merged report every deptno is empty, so one total closes the list. No lines gives no
// rows.
QList<BudgetPrintedRow> printedRows(const BudgetReport& report) {
    QList<BudgetPrintedRow> rows;
    Months budgetSum{}, actualSum{};
    QString group;
    // The total takes the group label of the last line read, then clears both running sums for the
    // next department.
    const auto closeGroup = [&] {
        BudgetPrintedRow head;
        head.group = group;
        head.name = QStringLiteral("合計");
        head.total = true;
        addRows(rows, head, budgetSum, actualSum);
        budgetSum = {};
        actualSum = {};
    };
    for (int i = 0; i < report.lines.size(); ++i) {
        const BudgetReportLine& line = report.lines[i];
        // trimmed() removes the trailing space when a department has no name.
        group = report.kind == BudgetReportKind::ByDepartment
                    ? QStringLiteral("部門 %1 %2").arg(line.deptno, line.deptName).trimmed()
                    : QString();
        BudgetPrintedRow head;
        head.group = group;
        head.account = line.num_1 + u' ' + line.num_2;
        head.name = line.CName;
        addRows(rows, head, line.budget, line.actual);
        for (int p = 0; p < kPeriods; ++p) {
            budgetSum[p] += line.budget[p];
            actualSum[p] += line.actual[p];
        }
        const bool lastOfGroup =
            i + 1 == report.lines.size() || report.lines[i + 1].deptno != line.deptno;
        if (lastOfGroup)
            closeGroup();
    }
    return rows;
}

std::optional<BudgetReport> BudgetReportRun::prepare(const BudgetReportRequest& request) {
    BudgetYear checks(m_store, m_session, m_prompter);
    const QString year = request.year.trimmed();
    if (!checks.checkYear(year))
        return std::nullopt;
    const bool byDepartment = request.kind == BudgetReportKind::ByDepartment;
    std::optional<QString> dept;
    // A department is checked only for the by-department report when one is given. Otherwise every
    // department is read.
    if (byDepartment && request.dept) {
        dept = checks.checkDepartment(*request.dept);
        if (!dept)
            return std::nullopt;
    }
    // Any store failure shows its detail and abandons the whole report.
    const auto fail = [&](const core::Error& e) {
        m_prompter.error(e.detail);
        return std::nullopt;
    };
    auto amounts = m_store.amounts(year, dept);
    if (!amounts)
        return fail(amounts.error());
    if (amounts->isEmpty()) {
        m_prompter.warning(noBudgetMessage(), QStringLiteral("警告"));
        return std::nullopt;
    }
    auto names = m_store.departmentNames();
    if (!names)
        return fail(names.error());

    BudgetReport report{year, request.kind, {}};
    QMap<QString, QList<BudgetLine>> byDept = linesByDepartment(*amounts);
    // Lines are merged across departments by upper-cased account; the first spelling seen is kept.
    // std::map orders the merged lines by that upper-cased key, and they are all placed under the
    // empty department key.
    if (!byDepartment) { // every department's budget under one account
        std::map<Key, BudgetLine> merged;
        for (const QList<BudgetLine>& lines : byDept)
            for (const BudgetLine& line : lines) {
                BudgetLine& into = merged[{line.num_1.toUpper(), line.num_2.toUpper()}];
                if (into.num_1.isEmpty()) {
                    into.num_1 = line.num_1;
                    into.num_2 = line.num_2;
                }
                for (int p = 0; p < kPeriods; ++p)
                    into.amounts[p] += line.amounts[p];
            }
        byDept.clear();
        for (const auto& [key, line] : merged)
            byDept[QString()] << line;
    }
    for (auto it = byDept.cbegin(); it != byDept.cend(); ++it) {
        // Actual sums are read per department, or for all departments at once when the lines were
        // merged.
        auto sums =
            m_store.monthSums(year, byDepartment ? std::optional(it.key()) : std::nullopt, false);
        if (!sums)
            return fail(sums.error());
        const std::map<Key, Months> actual = actualByAccount(*sums);
        for (const BudgetLine& line : it.value()) {
            BudgetReportLine out;
            out.deptno = it.key();
            out.deptName = names->value(it.key());
            out.num_1 = line.num_1;
            out.num_2 = line.num_2;
            // A failed name lookup for any single line aborts the report.
            auto name = m_store.accountName(line.num_1, line.num_2);
            if (!name)
                return fail(name.error());
            out.CName = *name;
            out.budget = line.amounts;
            // When there are no sums for the account, its actual row stays all zero.
            if (const auto a = actual.find({line.num_1.toUpper(), line.num_2.toUpper()});
                a != actual.end())
                out.actual = a->second;
            report.lines << out;
        }
    }
    return report;
}

} // namespace budgets
