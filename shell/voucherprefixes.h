#pragma once
// voucherprefixes.h: the prefix and first serial of new voucher numbers for each voucher kind,
// from the kind's numbering scheme (`Dcode`, `Ccode`, `Tcode` of AcParam) and WorkDate.
//
//   scheme  prefix                                     first serial  number form
//   1       4th digit of the Gregorian year + MMDD     "0001"        ymmddnnnn
//   2       3rd and 4th digits of the year + MMDD      "001"         yymmddnnn
//   3       last digit of the era year + MMDD          "0001"        emmddnnnn
//   4       last two digits of the era year + MMDD     "001"         eemmddnnn
//   5       the kind's user prefix (Dtype/Ctype/Ttype) "000001"      uuunnnnnn
//   6       empty                                      empty
// On 2009-03-15 scheme 1 gives 90315 (first number 903150001), scheme 4 gives 980315
// (980315001). Voucher entry sets WorkDate to the voucher's date before computing.

#include <optional>

#include <QDate>
#include <QString>

#include "shell/sessioncontext.h"

namespace shell {

// The prefix and first serial of one scheme on one day; none for a scheme outside 1..6, or for
// a date scheme without a valid day.
std::optional<VoucherPrefix> VoucherPrefixFor(int scheme, const QString& userPrefix, QDate day);

// Sets ctx.ReceiptPrefix, PaymentPrefix and TransferPrefix ("D", "C", "T"); a kind with an unknown
// scheme keeps its previous prefix and serial.
void ComputeVoucherPrefixes(SessionContext& ctx);

} // namespace shell
