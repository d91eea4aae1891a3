// template.cpp: conversions between vouchers and voucher templates.
// Invariants: those of template.h.

#include "vouchers/template.h"

namespace vouchers {

VoucherTemplate templateFromVoucher(const Voucher& voucher, const QString& cdate,
                                    const QString& cuser) {
    VoucherTemplate t;
    // The template takes the voucher's number as its code; the stamps get only the creation date
    // and user, and the update ones stay empty.
    t.header.notedef = voucher.header.notedef;
    t.header.noteco = voucher.header.noteno;
    t.header.num_1 = voucher.header.num_1;
    t.header.num_2 = voucher.header.num_2;
    t.header.stamps.Cdate = cdate;
    t.header.stamps.Cuser = cuser;
    // A copy is sorted, so the caller's voucher is left as passed and the template lines follow
    // the order of sortLines.
    QList<VoucherLine> lines = voucher.lines;
    sortLines(lines);
    for (const VoucherLine& v : lines) {
        TemplateLine l;
        // Kind and code come from the header, not from the source line, which keeps invariant 1
        // even if a line differs.
        l.notedef = t.header.notedef;
        l.noteco = t.header.noteco;
        l.noteseq = v.noteseq;
        l.num_1 = v.num_1;
        l.num_2 = v.num_2;
        l.dptno = v.deptno;
        l.memo = v.memo;
        l.DC = v.DC;
        l.moneys = v.Moneys;
        l.prjno = v.prjno;
        t.lines << l;
    }
    return t;
}

Voucher voucherFromTemplate(const VoucherTemplate& tmpl) {
    Voucher v;
    v.header.notedef = tmpl.header.notedef;
    v.header.noteno = tmpl.header.noteco;
    v.header.num_1 = tmpl.header.num_1;
    v.header.num_2 = tmpl.header.num_2;
    // Lines are copied in the template's stored order without sorting, and no stamps are set on
    // the voucher or its lines.
    for (const TemplateLine& t : tmpl.lines) {
        VoucherLine l;
        l.notedef = t.notedef;
        l.noteno = t.noteco;
        l.noteseq = t.noteseq;
        l.num_1 = t.num_1;
        l.num_2 = t.num_2;
        l.deptno = t.dptno;
        l.memo = t.memo;
        l.DC = t.DC;
        l.Moneys = t.moneys;
        l.prjno = t.prjno;
        v.lines << l;
    }
    return v;
}

} // namespace vouchers
