#pragma once
// netincomesource.h: the net income that the window and ledgora-cli hand to the year-end
// closing: the income statement's net income of an accounting year of the company
// (statements/netincome.h).

#include "periods/yearendclosing.h"

namespace db {
class Database;
}

namespace periods {

// The reference must outlive the function.
NetIncomeOfYear incomeStatementNetIncome(db::Database& company);

} // namespace periods
