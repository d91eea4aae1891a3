#pragma once
// netincomesource.h: the net income that the window and ledgora-cli hand to the year-end
// closing: the income statement's net income of an accounting year of the company.
// While the income statement is not part of the build, the source refuses with
// "本期損益無法計算，請稍後再執行結帳作業" and the closing stores nothing.

#include "periods/yearendclosing.h"

namespace db {
class Database;
}

namespace periods {

// The reference must outlive the function.
NetIncomeOfYear incomeStatementNetIncome(db::Database& company);

} // namespace periods
