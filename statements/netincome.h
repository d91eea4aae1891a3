#pragma once
// netincome.h: the net income of an accounting year, as year-end closing books it.

#include <QString>

#include "core/money.h"
#include "core/result.h"

namespace db {
class Database;
}

namespace statements {

// Net income ("稅後淨利(損)") of accounting year `year` (periods "01"-"12" of AcBLCE as
// ToAccountingPeriod numbers them), as the single actual sub-account statement computes it.
core::Result<core::Money> netIncomeOfYear(db::Database& company, const QString& year);

} // namespace statements
