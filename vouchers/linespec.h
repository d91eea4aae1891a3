#pragma once
// linespec.h: a voucher line written as one text, as ledgora-cli and its import read it:
//     DC|NUM1|NUM2|DEPT|MEMO|AMOUNT|PRJ
// DC is "借" or "貸", or D/d (借) and C/c (貸) as typed in the grid, or empty (cash vouchers
// take their kind's side); AMOUNT is a number with up to four decimals ("1,234.5" allowed);
// DEPT and PRJ may be empty; trailing fields may be left out. A text with more than seven
// fields, or an amount that is no number, is ErrorCode::Invalid naming what is wrong.
// The rules that judge the line afterwards: voucherchecks.h.

#include <QString>
#include <QStringList>

#include "core/result.h"
#include "vouchers/voucher.h"

namespace vouchers {

// The side text of a typed side ("D" -> "借", "c" -> "貸", "借" -> "借"); other texts unchanged.
QString sideFromTyped(const QString& typed);

core::Result<VoucherLine> parseLineSpec(const QString& spec);
// Every spec in order; the first bad one is the error.
core::Result<QList<VoucherLine>> parseLineSpecs(const QStringList& specs);
// The same from the fields already apart (DC, NUM1, NUM2, DEPT, MEMO, AMOUNT, PRJ; missing
// trailing fields are empty).
core::Result<VoucherLine> lineFromFields(const QStringList& fields);

// The line as a spec text (the inverse, for listings).
QString lineSpecOf(const VoucherLine& line);

} // namespace vouchers
