// numbering.cpp: the next voucher number for a kind and date.
// Invariants:
//   (1) The number is computed from what is stored at the moment the caller's transaction
//       holds the write lock; nothing is cached between vouchers.
//   (2) A number has nine characters unless P + F is shorter (schemes 5 and 6 as configured).
// The prefixes: shell/voucherprefixes.cpp. The look-up: VoucherStore::lastNumberWithPrefix.

#include "vouchers/numbering.h"

#include <QDate>

#include "db/database.h"
#include "shell/sessioncontext.h"
#include "shell/voucherprefixes.h"
#include "vouchers/voucherstore.h"

namespace vouchers {

namespace {

constexpr int kNumberWidth = 9;

core::Error invalid(const QString& text) {
    return {core::ErrorCode::Invalid, text};
}

} // namespace

core::Result<QString> numberAfter(const shell::VoucherPrefix& prefix,
                                  const std::optional<QString>& last) {
    if (!last) {
        const QString first = prefix.prefix + prefix.firstSerial;
        if (first.isEmpty())
            return invalid(QStringLiteral("the numbering scheme gives no number"));
        return first;
    }
    bool ok = false;
    const qlonglong serial = last->mid(prefix.prefix.size()).toLongLong(&ok);
    if (!ok)
        return invalid(
            QStringLiteral("voucher number %1 has no serial after %2").arg(*last, prefix.prefix));
    const QString next = QString::number(serial + 1);
    const int zeros = std::max<int>(0, kNumberWidth - prefix.prefix.size() - next.size());
    return prefix.prefix + QString(zeros, u'0') + next;
}

core::Result<QString> nextVoucherNumber(VoucherStore& store, const shell::SessionContext& session,
                                        VoucherKind kind, const QString& notedate) {
    const QDate day = QDate::fromString(notedate, QStringLiteral("yyyyMMdd"));
    if (!day.isValid())
        return invalid(QStringLiteral("voucher date %1 is no date").arg(notedate));
    const shell::CompanySettings& s = session.settings;
    int scheme = s.Tcode;
    QString userPrefix = s.Ttype;
    shell::VoucherPrefix held = session.TransferPrefix;
    if (kind == VoucherKind::Receipt) {
        scheme = s.Dcode;
        userPrefix = s.Dtype;
        held = session.ReceiptPrefix;
    } else if (kind == VoucherKind::Payment) {
        scheme = s.Ccode;
        userPrefix = s.Ctype;
        held = session.PaymentPrefix;
    }
    const shell::VoucherPrefix prefix =
        shell::VoucherPrefixFor(scheme, userPrefix, day).value_or(held);
    // Writers of one series take turns until they commit, so two never take the same
    // number and none is skipped (numbers of every kind with this prefix share the series).
    if (auto locked = store.database().lockKey(QStringLiteral("voucher number ") + prefix.prefix);
        !locked)
        return locked.error();
    auto last = store.lastNumberWithPrefix(prefix.prefix);
    if (!last)
        return last.error();
    return numberAfter(prefix, *last);
}

} // namespace vouchers
