// voucherkind.cpp: the stored code and the name of each voucher kind.
// Invariant: kindFromCode(kindCode(k)) == k for every kind.

#include "vouchers/voucherkind.h"

namespace vouchers {

QString kindCode(VoucherKind kind) {
    switch (kind) {
    case VoucherKind::Receipt:
        return QStringLiteral("D");
    case VoucherKind::Payment:
        return QStringLiteral("C");
    case VoucherKind::Transfer:
        return QStringLiteral("T");
    }
    // Reached only for a value outside the three enumerators; the empty code it returns maps back
    // to nullopt.
    return {};
}

std::optional<VoucherKind> kindFromCode(const QString& code) {
    // Surrounding blanks and letter case are dropped first, so a field such as " t " reads as
    // Transfer.
    const QString c = code.trimmed().toUpper();
    if (c == u"D")
        return VoucherKind::Receipt;
    if (c == u"C")
        return VoucherKind::Payment;
    if (c == u"T")
        return VoucherKind::Transfer;
    // Any other code gives nullopt, the closing code "X" included, so year-end entries never map
    // to an enterable kind.
    return std::nullopt;
}

QString kindName(VoucherKind kind) {
    switch (kind) {
    case VoucherKind::Receipt:
        return QStringLiteral("現金收入傳票");
    case VoucherKind::Payment:
        return QStringLiteral("現金支出傳票");
    case VoucherKind::Transfer:
        return QStringLiteral("轉帳傳票");
    }
    return {};
}

QString closingKindCode() {
    return QStringLiteral("X");
}

} // namespace vouchers
