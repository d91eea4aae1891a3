// netincome.cpp: the net income of a year through the same rows and assembly as the single
// actual sub-account statement; a year without rows has a net income of 0.

#include "statements/netincome.h"

#include "statements/incomestatement.h"
#include "statements/incomestatementstore.h"

namespace statements {

core::Result<core::Money> netIncomeOfYear(db::Database& company, const QString& year) {
    IncomeStatementStore store(company);
    PeriodRange period;
    period.from = year + QStringLiteral("01");
    period.to = year + QStringLiteral("12");
    auto rows = store.actualRows(AccountLevel::Detail, period);
    if (!rows)
        return rows.error();
    auto captions = store.classCaptions();
    if (!captions)
        return captions.error();
    std::vector<StatementRow> statementRows;
    for (const IncomeRow& row : *rows)
        statementRows.push_back(statementRowOf(row, false, *captions));
    // The base only scales percentages; the net income does not depend on it.
    return assembleStatement(statementRows, StatementShape{}, {}).netIncome();
}

} // namespace statements
