#pragma once
// voucherlistfilter.h: which headers the voucher list shows, from `send` and `star` of
// AcParam, the working date and the chosen filter tab.
//
//   send   no tab                            a kind tab
//   "1"    notedate >= star                  notedate >= star and that kind
//   "0"    notedate >= first of the month    the same and that kind
//   ""     notedate >= 19900101              that kind alone
//   other  the previous filter stays         that kind alone
// The working month is the first six characters of WorkDateText.
// Statements: voucherliststore.h.

#include <optional>

#include <QString>

#include "vouchers/voucher.h"

namespace shell {
struct CompanySettings;
}

namespace vouchers {

struct VoucherListFilter {
    QString from; // lower bound of notedate (inclusive); empty: none
    std::optional<VoucherKind> kind;
    friend bool operator==(const VoucherListFilter&, const VoucherListFilter&) = default;
};

// The filter of the list as the window opens or a filter tab is chosen (`kind`).
VoucherListFilter voucherListFilter(const shell::CompanySettings& settings,
                                    const QString& workDateText, std::optional<VoucherKind> kind,
                                    const VoucherListFilter& previous = {});

} // namespace vouchers
