#pragma once
// voucherkind.h: the three kinds of voucher a user enters, and their stored codes and names.
//
//   kind      `notedef`  name
//   Receipt   "D"        "現金收入傳票"  cash receipt: the header names the cash account
//   Payment   "C"        "現金支出傳票"  cash payment: likewise
//   Transfer  "T"        "轉帳傳票"      both sides in the lines
// "X" (the entries of year-end closing) is no kind a voucher is entered with.
// Values built from a kind: voucher.h. Number prefixes per kind: numbering.h.

#include <optional>

#include <QString>

namespace vouchers {

// In the order of the kind tabs, the kind combo box and the list's filter tabs.
enum class VoucherKind { Receipt, Payment, Transfer };

// "D", "C", "T".
QString kindCode(VoucherKind kind);
std::optional<VoucherKind> kindFromCode(const QString& code); // ignores letter case
// "現金收入傳票", "現金支出傳票", "轉帳傳票".
QString kindName(VoucherKind kind);
// "X": the `notedef` of year-end closing entries.
QString closingKindCode();

} // namespace vouchers
