#pragma once
// voucherentry.h: entering or changing a whole voucher through the voucher service in the
// order the window uses (add, date, kind, cash account, lines, save), for ledgora-cli, the
// import and the benchmarks. Nothing here has a rule of its own: every check and message is
// the service's.
// Contract: the service must be Browsing. On any failure the voucher is cancelled (the
// service is Browsing again) and the failing step's Error comes back; the system's message
// was shown through the service's prompter.

#include <QList>
#include <QString>

#include "core/result.h"
#include "vouchers/voucher.h"

namespace vouchers {

class VoucherService;

struct VoucherDraft {
    VoucherKind kind = VoucherKind::Transfer;
    QString notedate;    // yyyymmdd
    QString cashAccount; // "NUM1/NUM2"; empty: the kind's default cash account
    QList<VoucherLine> lines;
};

// Adds the voucher; its number.
core::Result<QString> enterVoucher(VoucherService& service, const VoucherDraft& draft);
// Every step and check of enterVoucher() without the save (VoucherService::checkSave()):
// nothing is written, and the service is Browsing again afterwards.
core::Status checkVoucher(VoucherService& service, const VoucherDraft& draft);
// Changes a stored voucher: line i takes lines[i] (side, account, department, text, amount,
// project), further lines are appended, lines beyond are removed; its number.
core::Result<QString> changeVoucher(VoucherService& service, const QString& notedef,
                                    const QString& noteno, const QList<VoucherLine>& lines);

} // namespace vouchers
