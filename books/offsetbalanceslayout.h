#pragma once
// offsetbalanceslayout.h: the printed offset balances (對沖科目餘額表), portrait, and its rows
// as text (also the CSV, in print order).
//
// Page header: the company, the title "對沖科目餘額表", "會計科目：" + account (and
// sub-account) + name, "截止日期：" + the day in display form, "製表日期 : " + the print
// date, page N of M, and the framed heads 子目, 日期, 傳票編號, 摘要, 借方金額, 貸方金額,
// 未沖餘額. Rows: an item (its sub-account, date, kind + number - line, memo, its amount on
// its side, its remainder), then one row per line offsetting it (date, voucher, "  沖銷",
// the amount on the offsetting side); last "合計" with the sum of the remainders and
// "科目餘額" with the balance, double-ruled. Remainders and the balance are debit positive.

#include <QList>
#include <QStringList>

#include "books/offsetbalances.h"
#include "core/result.h"
#include "report/document.h"

namespace shell {
struct SessionContext;
}

namespace books {

// Dates print in the company's display form, amounts in the session's AmountFormat, the
// company's name and today's date from the session.
// The heading row, then a row per item and per offsetting line, then the two total rows.
QList<QStringList> offsetBalanceRows(const OffsetBalances& balances,
                                     const shell::SessionContext& session);

core::Result<report::Document> renderOffsetBalances(const OffsetBalances& balances,
                                                    const QString& paper,
                                                    const shell::SessionContext& session);

} // namespace books
