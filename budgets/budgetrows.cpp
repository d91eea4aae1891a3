// budgetrows.cpp: budget lines from and to stored rows (contract in budgetrows.h).
// Invariant: (1) rows of one account arrive together (the statements order by account), so a
// line is started whenever the account changes.

#include "budgets/budgetrows.h"

#include <map>
#include <utility>

#include <QVariantMap>

#include "budgets/budget.h"
#include "budgets/budgetstore.h"
#include "shell/auditstamps.h"

namespace budgets {

// Departments are keyed in QMap order, by code. Within a department, lines follow the read order,
// and a line starts whenever the account differs from that department's last line. For example,
// rows (D01, 1101, 000, period 1, 100) and (D01, 1101, 000, period 2, 50) make one line with
// amounts[0] = 100 and amounts[1] = 50.
QMap<QString, QList<BudgetLine>> linesByDepartment(const QList<StoredAmount>& amounts) {
    QMap<QString, QList<BudgetLine>> byDept;
    for (const StoredAmount& a : amounts) {
        QList<BudgetLine>& lines = byDept[a.deptno];
        if (lines.isEmpty() || lines.back().num_1 != a.num_1 || lines.back().num_2 != a.num_2)
            lines << BudgetLine{a.num_1, a.num_2, {}, {}}; // (1)
        // A row outside periods 1..12 may still start a line but adds nothing. Repeated periods
        // add up.
        if (a.period >= 1 && a.period <= kPeriods)
            lines.back().amounts[a.period - 1] += a.amount;
    }
    return byDept;
}

// The std::map keys on (num_1, num_2), so the returned lines come out in account order whatever
// order the sums arrive in.
QList<BudgetLine> actualLines(const QList<MonthSum>& sums, int percentHundredths) {
    // Month sums come grouped, not ordered: gather them by account first.
    std::map<std::pair<QString, QString>, BudgetLine> byAccount;
    for (const MonthSum& s : sums) {
        if (s.period < 1 || s.period > kPeriods)
            continue;
        BudgetLine& line = byAccount[{s.num_1, s.num_2}];
        line.num_1 = s.num_1;
        line.num_2 = s.num_2;
        // The percentage is applied to each month sum before it is added into its period.
        line.amounts[s.period - 1] +=
            withPercent(actualOf(s.num_1, s.debit, s.credit), percentHundredths);
    }
    QList<BudgetLine> lines;
    // Accounts whose twelve periods all come to zero are dropped.
    for (auto& [key, line] : byAccount)
        if (!line.isEmpty())
            lines << line;
    return lines;
}

// For example, a line with amounts only in periods 1 and 3 writes one AcBUDH header and two AcBUDD
// rows, and adds 2 to the count. The first failed insert returns its error, leaving earlier rows
// to the caller's transaction.
core::Result<int> writeLines(BudgetStore& store, const shell::SessionContext& session,
                             const QString& year, const QString& dept,
                             const QList<BudgetLine>& lines) {
    int written = 0;
    for (const BudgetLine& line : lines) {
        if (line.isEmpty())
            continue;
        QVariantMap key{{QStringLiteral("num_1"), line.num_1},
                        {QStringLiteral("num_2"), line.num_2},
                        {QStringLiteral("Deptno"), dept},
                        {QStringLiteral("years"), year}};
        // Both stamps go on the key map, so the header and every amount row copied from it carry
        // them.
        shell::stampNew(key, shell::auditStampOf(session));
        shell::stampChanged(key, shell::auditStampOf(session));
        if (auto s = store.insertHeader(key); !s)
            return s.error();
        for (int period = 1; period <= kPeriods; ++period) {
            const core::Money amount = line.amounts[period - 1];
            if (amount.isZero())
                continue;
            // year.toInt() yields 0 for a year that is not numeric.
            const CalendarMonth month = calendarMonthOf(year.toInt(), period, session);
            QVariantMap row = key;
            row.insert(QStringLiteral("months"), periodText(period));
            row.insert(QStringLiteral("acyear"), month.acyear);
            row.insert(QStringLiteral("acmonth"), month.acmonth);
            row.insert(QStringLiteral("amount"), amount.toStored());
            if (auto s = store.insertAmount(row); !s)
                return s.error();
            ++written;
        }
    }
    return written;
}

} // namespace budgets
