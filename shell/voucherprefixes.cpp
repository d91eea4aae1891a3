// voucherprefixes.cpp: prefixes and first serials of voucher numbers per numbering scheme.
// Invariants:
//   (1) Date schemes read only WorkDate; a prefix never mixes two dates.
//   (2) Prefix plus serial is nine characters for schemes 1 to 4 (era years below 10 are
//       zero-padded for scheme 4 so the form holds).
// Numbering itself (the next free serial, taken inside the saving transaction): vouchers/.

#include "shell/voucherprefixes.h"

#include "shell/displaydates.h"

namespace shell {

namespace {

QString lastDigits(int value, int count) {
    return QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0')).right(count);
}

} // namespace

std::optional<VoucherPrefix> VoucherPrefixFor(int scheme, const QString& userPrefix, QDate day) {
    if (scheme >= 1 && scheme <= 4 && !day.isValid())
        return std::nullopt;
    const QString monthDay = day.toString(QStringLiteral("MMdd"));
    switch (scheme) {
    case 1:
        return VoucherPrefix{lastDigits(day.year(), 1) + monthDay, QStringLiteral("0001")};
    case 2:
        return VoucherPrefix{lastDigits(day.year(), 2) + monthDay, QStringLiteral("001")};
    case 3:
        return VoucherPrefix{lastDigits(EraYear(day.year()), 1) + monthDay, QStringLiteral("0001")};
    case 4:
        return VoucherPrefix{lastDigits(EraYear(day.year()), 2) + monthDay, QStringLiteral("001")};
    case 5:
        return VoucherPrefix{userPrefix, QStringLiteral("000001")};
    case 6:
        return VoucherPrefix{};
    default:
        return std::nullopt;
    }
}

void ComputeVoucherPrefixes(SessionContext& ctx) {
    const CompanySettings& s = ctx.settings;
    const struct {
        VoucherPrefix SessionContext::*kind;
        int scheme;
        const QString& userPrefix;
    } kinds[] = {{&SessionContext::ReceiptPrefix, s.Dcode, s.Dtype},
                 {&SessionContext::PaymentPrefix, s.Ccode, s.Ctype},
                 {&SessionContext::TransferPrefix, s.Tcode, s.Ttype}};
    for (const auto& k : kinds)
        if (const auto prefix = VoucherPrefixFor(k.scheme, k.userPrefix, ctx.WorkDate))
            ctx.*k.kind = *prefix;
}

} // namespace shell
