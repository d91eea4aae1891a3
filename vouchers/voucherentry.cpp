// voucherentry.cpp: a whole voucher through the service's steps.
// Invariant: a failed step leaves the service Browsing (cancel()), so the next voucher
// starts clean.

#include "vouchers/voucherentry.h"

#include "vouchers/voucherservice.h"

namespace vouchers {

namespace {

// Runs the steps; cancels the edit when one fails.
template <typename Steps> core::Result<QString> guarded(VoucherService& service, Steps steps) {
    auto result = steps();
    if (!result)
        service.cancel();
    return result;
}

core::Status setLines(VoucherService& service, const QList<VoucherLine>& lines) {
    for (int i = 0; i < lines.size(); ++i) {
        if (i >= service.current().lines.size())
            if (auto index = service.appendLine(); !index)
                return index.error();
        if (auto s = service.setLine(i, lines[i]); !s)
            return s;
    }
    while (service.current().lines.size() > lines.size())
        if (auto s = service.removeLine(int(service.current().lines.size()) - 1); !s)
            return s;
    // No cursor rests on a line: lines without an amount are dropped at save.
    service.setCurrentLine(-1);
    return {};
}

// The steps of a new voucher up to its save.
core::Status fillNew(VoucherService& service, const VoucherDraft& draft) {
    if (auto s = service.beginAdd(); !s)
        return s;
    if (auto s = service.setDate(draft.notedate); !s)
        return s;
    if (auto s = service.chooseKind(draft.kind); !s)
        return s;
    if (!draft.cashAccount.trimmed().isEmpty()) {
        const QStringList parts = draft.cashAccount.split(u'/');
        if (auto s = service.setCashAccount(parts.value(0), parts.value(1)); !s)
            return s;
    }
    return setLines(service, draft.lines);
}

} // namespace

core::Result<QString> enterVoucher(VoucherService& service, const VoucherDraft& draft) {
    return guarded(service, [&]() -> core::Result<QString> {
        if (auto s = fillNew(service, draft); !s)
            return s.error();
        return service.save();
    });
}

core::Status checkVoucher(VoucherService& service, const VoucherDraft& draft) {
    auto checked = guarded(service, [&]() -> core::Result<QString> {
        if (auto s = fillNew(service, draft); !s)
            return s.error();
        if (auto s = service.checkSave(); !s)
            return s.error();
        return QString();
    });
    service.cancel();
    if (!checked)
        return checked.error();
    return {};
}

core::Result<QString> changeVoucher(VoucherService& service, const QString& notedef,
                                    const QString& noteno, const QList<VoucherLine>& lines) {
    return guarded(service, [&]() -> core::Result<QString> {
        if (auto s = service.beginChange(notedef, noteno); !s)
            return s.error();
        if (auto s = setLines(service, lines); !s)
            return s.error();
        return service.save();
    });
}

} // namespace vouchers
