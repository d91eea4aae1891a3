#pragma once
// amountformats.h: the display formats of amounts: "#,##0" with thousands separators and 0 to
// 6 decimals. The books and statements format their figures here; grids format with the
// session's AmountFormat.

#include <QString>

#include "core/money.h"

namespace shell {

struct SessionContext;

// The first n + 5 characters of "#,##0.000000" (n is the number of decimals plus one, 0 for
// whole numbers): 0 gives "#,##0", 3 gives "#,##0.00", 7 and above the whole pattern; a
// negative n counts as 0. The result is also stored in AmountFormat.
QString MakeAmountFormat(int n, SessionContext& ctx);

// The number of decimals a pattern made by MakeAmountFormat shows ("#,##0.00" gives 2).
int AmountFormatDecimals(const QString& format);

// x with thousands separators and `decimals` places (0..6), rounded half away from zero:
// 1,234,567.5 with 2 gives "1,234,567.50". A value that rounds to zero has no sign.
QString FormatAmountDigits(core::Money x, int decimals);

// x in the given pattern (FormatAmountDigits with the pattern's decimals).
QString FormatAmount(core::Money x, const QString& format);

// The pattern MakeAmountFormat makes, without storing it: a report's own print format.
QString AmountFormatPattern(int n);

// x with thousands separators and the decimals it holds, none to four: entry windows show
// what will be stored and compared ("99.99", "1,234.5", "100").
QString FormatAmountAsHeld(core::Money x);

} // namespace shell
