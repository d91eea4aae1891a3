// netincomesource.cpp: the closing's net income from the income statement.

#include "periods/netincomesource.h"

#include "statements/netincome.h"

namespace periods {

NetIncomeOfYear incomeStatementNetIncome(db::Database& company) {
    return [&company](const QString& year) { return statements::netIncomeOfYear(company, year); };
}

} // namespace periods
