// voucherlistfilter.cpp: the default range and the filter tabs of the voucher list.
// Invariant: (1) the table in voucherlistfilter.h, row by row.

#include "vouchers/voucherlistfilter.h"

#include "shell/companysettings.h"

namespace vouchers {

VoucherListFilter voucherListFilter(const shell::CompanySettings& settings,
                                    const QString& workDateText, std::optional<VoucherKind> kind,
                                    const VoucherListFilter& previous) {
    const QString send = settings.send.trimmed();
    VoucherListFilter f;
    f.kind = kind;
    if (send == u"1") {
        f.from = settings.star.trimmed();
    } else if (send == u"0") {
        f.from = workDateText.left(6) + QStringLiteral("01");
    } else if (kind) {
        f.from.clear();
    } else if (send.isEmpty()) {
        f.from = QStringLiteral("19900101");
    } else {
        f = previous;
    }
    return f;
}

} // namespace vouchers
