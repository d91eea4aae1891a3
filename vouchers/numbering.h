#pragma once
// numbering.h: the number of a new voucher, taken inside the transaction that stores it.
//
// The kind's numbering scheme (`Dcode`, `Ccode`, `Tcode`; shell/voucherprefixes.h), computed
// for the voucher's date, gives a prefix P and a first serial F. When no stored number (of
// any kind) begins with P the number is P + F; otherwise the largest such number's part after
// P, plus one, written after P with zeros so that the whole has nine characters.
// Example: scheme 1 on 2009-03-15 gives P = 90315; with 903150007 stored the next number is
// 903150008, with none stored 903150001.
// Contract: runs its look-up through the caller's store inside the caller's transaction (so
// two workstations saving at once get consecutive numbers: the second waits for the first's
// write lock). A scheme outside 1..6 keeps the session's prefix for that kind (the routine
// leaves it unchanged). Refused with ErrorCode::Invalid: an invalid date, a stored number
// whose serial is not a number, an empty result (no prefix and no serial).

#include <QString>

#include "core/result.h"
#include "shell/sessioncontext.h"
#include "vouchers/voucher.h"

namespace vouchers {

class VoucherStore;

// The next number after `last` for prefix P (nullopt: none stored yet).
core::Result<QString> numberAfter(const shell::VoucherPrefix& prefix,
                                  const std::optional<QString>& last);

core::Result<QString> nextVoucherNumber(VoucherStore& store, const shell::SessionContext& session,
                                        VoucherKind kind, const QString& notedate);

} // namespace vouchers
