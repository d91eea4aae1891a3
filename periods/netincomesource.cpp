// netincomesource.cpp: the closing's net income from the income statement.
// Invariant: (1) without the income statement nothing is guessed: the closing is refused.

#include "periods/netincomesource.h"

#if __has_include("statements/netincome.h")
#include "statements/netincome.h"
#define LEDGORA_HAS_NET_INCOME 1
#endif

namespace periods {

NetIncomeOfYear incomeStatementNetIncome(db::Database& company) {
#ifdef LEDGORA_HAS_NET_INCOME
    return [&company](const QString& year) { return statements::netIncomeOfYear(company, year); };
#else
    (void)company;
    return [](const QString&) -> core::Result<core::Money> { // (1)
        return core::makeError(core::ErrorCode::NotFound,
                               QStringLiteral("本期損益無法計算，請稍後再執行結帳作業"));
    };
#endif
}

} // namespace periods
