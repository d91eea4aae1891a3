#pragma once
// budgetrows.h: budget lines (budget.h) and the rows they are stored as or read from.
// linesByDepartment() gathers stored amounts into lines per department, in the order read;
// actualLines() turns month sums into lines of actual figures with each account's natural
// sign, with a percentage applied (budget.h); accounts whose every period is 0 are left out.
// writeLines() writes, for every line with an amount, one `AcBUDD` row per period whose
// amount is not 0 (`acyear`/`acmonth` the calendar month of the period, budget.h) and one
// `AcBUDH` header; lines without any amount write nothing. Both get the creation and change
// stamps of the session. It opens no transaction: the caller removes what the lines replace
// and writes them inside its own.

#include <QList>
#include <QMap>
#include <QString>

#include "budgets/budget.h"

#include "core/result.h"

namespace shell {
struct SessionContext;
}

namespace budgets {

class BudgetStore;
struct MonthSum;
struct StoredAmount;

// Keyed by the stored department code.
QMap<QString, QList<BudgetLine>> linesByDepartment(const QList<StoredAmount>& amounts);
QList<BudgetLine> actualLines(const QList<MonthSum>& sums, int percentHundredths);

// The number of AcBUDD rows written.
core::Result<int> writeLines(BudgetStore& store, const shell::SessionContext& session,
                             const QString& year, const QString& dept,
                             const QList<BudgetLine>& lines);

} // namespace budgets
